// Copies the [ads] settings into an advert manager, as a scene builder would set its
// fields: identifiers, test mode and the banner.
#pragma once

#include "game/ads/AdsManager.h"
#include "platform/ads/AdsSettings.h"

void ApplyAdsSettings(AdsManager& manager, const engine::AdsSettings& settings);
