/*
 * Turns settings text into AdsSettings in stages, from file to parsed content to the ads table to
 * its fields, and carries the first failure along as an error string that stops the later stages.
 * Loading does not change the current settings; the caller passes the result to
 * SetCurrentAdsSettings.
 */
#include "platform/ads/AdsSettings.h"

#include <string_view>

#include "platform/content/ContentFile.h"
#include "platform/core/TextFile.h"

namespace engine {

std::string ReadAdsSettings(const ContentTable& ads, AdsSettings& out) {
  static constexpr std::string_view kPositions[] = {"top",         "bottom",       "top_left", "top_right",
                                                    "bottom_left", "bottom_right", "center"};
  AdsSettings s;
  // Index 1 is "bottom" in kPositions, the same as the default in AdsSettings.
  int position = 1;
  // The fields point into s and position, so both must outlive the Read call. A key that is absent
  // leaves its default in place.
  const ContentField fields[] = {
      ContentField::Bool("enabled", &s.enabled).Optional(),
      ContentField::Bool("test_mode", &s.testMode).Optional(),
      ContentField::Text("app_id", &s.appId).Optional(),
      ContentField::Text("test_app_id", &s.testAppId).Optional(),
      ContentField::Text("banner_id", &s.bannerId).Optional(),
      ContentField::Text("interstitial_id", &s.interstitialId).Optional(),
      ContentField::Text("test_banner_id", &s.testBannerId).Optional(),
      ContentField::Text("test_interstitial_id", &s.testInterstitialId).Optional(),
      ContentField::Text("video_game_id", &s.videoGameId).Optional(),
      ContentField::Bool("has_banner", &s.hasBanner).Optional(),
      ContentField::Bool("show_banner_at_start", &s.showBannerAtStart).Optional(),
      ContentField::Choice("banner_position", &position, kPositions).Optional(),
      ContentField::Seconds("test_load_delay", &s.testLoadDelay, 0, 3600).Optional(),
      ContentField::Seconds("test_video_seconds", &s.testVideoSeconds, 0, 3600).Optional(),
      ContentField::Seconds("test_interstitial_seconds", &s.testInterstitialSeconds, 0, 3600).Optional(),
  };
  std::string error = ads.Read("[ads] ", fields);
  if (!error.empty()) return error;  // never half-loaded: `out` stays as it was
  // The choice arrives as an index and goes back through its name: "top_left" gives 2, and
  // kPositions[2] is what ParseAdPosition turns into the enum.
  if (ads.Has("banner_position")) ParseAdPosition(kPositions[position], s.bannerPosition);
  out = s;
  return {};
}

AdsSettingsResult ParseAdsSettings(const std::string& text, const std::string& sourceName) {
  AdsSettingsResult result;
  const ContentFile file = ContentFile::Parse(text, sourceName);
  result.error = file.error();
  std::optional<ContentTable> ads;
  if (result.ok() && !file.root().Section("", "ads", ads).empty())
    result.error = file.root().Where("ads") + ": [ads] must be a table";
  // A file without the table skips this and returns the defaults with no error.
  if (result.ok() && ads) result.error = ReadAdsSettings(*ads, result.settings);
  return result;
}

namespace {
AdsSettings& Current() {
  // Built on first use, so it is ready even for callers that run during static initialisation.
  // Setting assigns in place, so references already handed out see the new values.
  static AdsSettings s;
  return s;
}
}  // namespace

const AdsSettings& CurrentAdsSettings() { return Current(); }
void SetCurrentAdsSettings(const AdsSettings& settings) { Current() = settings; }

AdsSettingsResult LoadAdsSettings(const std::string& path) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    AdsSettingsResult result;
    result.error = path + ": cannot read the settings file";
    return result;
  }
  return ParseAdsSettings(*text, path);
}

}  // namespace engine
