// Copies the [ads] settings into an advert manager, as a scene builder would set its
// fields: identifiers, test mode and the banner.
#pragma once

#include "game/ads/AdsManager.h"
#include "platform/ads/AdsSettings.h"

void ApplyAdsSettings(AdsManager& manager, const engine::AdsSettings& settings);

namespace engine {
class Scene;
}

// The copy of the advert manager each scene holds: a root entity "AdsManager" with its
// fields from the settings. It registers itself when it wakes and starts the networks
// before its first frame, so the fields only need to be set by then.
AdsManager& CreateAdsManager(engine::Scene& scene, const engine::AdsSettings& settings);
// The same with the settings the app loaded (engine::CurrentAdsSettings()).
AdsManager& CreateAdsManager(engine::Scene& scene);
