// AdsSettings: the [ads] section of data/settings.toml — advert identifiers, test
// mode, the banner, whether adverts run at all, and the test networks' timings.
#pragma once

#include <string>

#include "platform/ads/BannerTypes.h"
#include "platform/content/ContentTable.h"

namespace engine {

struct AdsSettings {
  bool enabled = true;
  bool testMode = true;
  std::string appId, testAppId;
  std::string bannerId, interstitialId;
  std::string testBannerId, testInterstitialId;
  std::string videoGameId;
  bool hasBanner = true;
  bool showBannerAtStart = false;
  AdPosition bannerPosition = AdPosition::Bottom;
  double testLoadDelay = 0.5;
  double testVideoSeconds = 5.0;
  double testInterstitialSeconds = 2.0;
};

struct AdsSettingsResult {
  AdsSettings settings;
  std::string error;  // "file:line: field: what is wrong"; empty when it loaded
  bool ok() const { return error.empty(); }
};

// Reads the [ads] table of the file (other sections are ignored). A missing [ads]
// table gives the defaults; a missing file, a syntax error or a bad field gives an
// error naming the file, the line and the field.
AdsSettingsResult LoadAdsSettings(const std::string& path);
AdsSettingsResult ParseAdsSettings(const std::string& text, const std::string& sourceName);

// Reads an [ads] table already found (the settings file reads its sections so). On a
// problem returns "file:line: [ads] field: problem" and leaves `out` untouched.
std::string ReadAdsSettings(const ContentTable& ads, AdsSettings& out);

// The settings the app loaded at start-up, for the scene builders that place the
// advert manager (defaults until set).
const AdsSettings& CurrentAdsSettings();
void SetCurrentAdsSettings(const AdsSettings& settings);

}  // namespace engine
