#include "platform/ads/AdsSettings.h"

#include <toml++/toml.h>

#include <functional>
#include <string_view>

#include "platform/core/TextFile.h"

namespace engine {

namespace {

std::string Where(const std::string& source, const toml::source_region& region) {
  return source + ":" + std::to_string(region.begin.line);
}

struct FieldReader {
  const std::string& source;
  std::string error;

  void Fail(const toml::node& node, std::string_view field, std::string_view what) {
    if (!error.empty()) return;
    error = Where(source, node.source()) + ": [ads] " + std::string(field) + ": " + std::string(what);
  }
  void Read(const toml::node& n, std::string_view field, bool& out) {
    if (auto v = n.value_exact<bool>()) {
      out = *v;
    } else {
      Fail(n, field, "must be true or false");
    }
  }
  void Read(const toml::node& n, std::string_view field, std::string& out) {
    if (auto v = n.value_exact<std::string>()) {
      out = *v;
    } else {
      Fail(n, field, "must be a string in double quotes");
    }
  }
  void ReadSeconds(const toml::node& n, std::string_view field, double& out) {
    std::optional<double> v;
    if (n.is_floating_point() || n.is_integer()) v = n.value<double>();
    if (!v) {
      Fail(n, field, "must be a number of seconds");
    } else if (!(*v >= 0.0) || *v > 3600.0) {
      Fail(n, field, "must be between 0 and 3600 seconds");
    } else {
      out = *v;
    }
  }
  void Read(const toml::node& n, std::string_view field, AdPosition& out) {
    auto v = n.value_exact<std::string>();
    if (!v || !ParseAdPosition(*v, out)) {
      Fail(n, field,
           "must be one of \"top\", \"bottom\", \"top_left\", \"top_right\", \"bottom_left\", "
           "\"bottom_right\", \"center\"");
    }
  }
};

}  // namespace

AdsSettingsResult ParseAdsSettings(const std::string& text, const std::string& sourceName) {
  AdsSettingsResult result;
  toml::table root;
  try {
    root = toml::parse(text, std::string_view(sourceName));
  } catch (const toml::parse_error& e) {
    result.error = Where(sourceName, e.source()) + ": " + std::string(e.description());
    return result;
  }
  const toml::node* section = root.get("ads");
  if (!section) return result;
  const toml::table* ads = section->as_table();
  if (!ads) {
    result.error = Where(sourceName, section->source()) + ": [ads] must be a table";
    return result;
  }

  AdsSettings& s = result.settings;
  FieldReader r{sourceName, {}};
  using Reader = std::function<void(const toml::node&, std::string_view)>;
  const std::pair<std::string_view, Reader> fields[] = {
      {"enabled", [&](auto& n, auto f) { r.Read(n, f, s.enabled); }},
      {"test_mode", [&](auto& n, auto f) { r.Read(n, f, s.testMode); }},
      {"app_id", [&](auto& n, auto f) { r.Read(n, f, s.appId); }},
      {"test_app_id", [&](auto& n, auto f) { r.Read(n, f, s.testAppId); }},
      {"banner_id", [&](auto& n, auto f) { r.Read(n, f, s.bannerId); }},
      {"interstitial_id", [&](auto& n, auto f) { r.Read(n, f, s.interstitialId); }},
      {"test_banner_id", [&](auto& n, auto f) { r.Read(n, f, s.testBannerId); }},
      {"test_interstitial_id", [&](auto& n, auto f) { r.Read(n, f, s.testInterstitialId); }},
      {"video_game_id", [&](auto& n, auto f) { r.Read(n, f, s.videoGameId); }},
      {"has_banner", [&](auto& n, auto f) { r.Read(n, f, s.hasBanner); }},
      {"show_banner_at_start", [&](auto& n, auto f) { r.Read(n, f, s.showBannerAtStart); }},
      {"banner_position", [&](auto& n, auto f) { r.Read(n, f, s.bannerPosition); }},
      {"test_load_delay", [&](auto& n, auto f) { r.ReadSeconds(n, f, s.testLoadDelay); }},
      {"test_video_seconds", [&](auto& n, auto f) { r.ReadSeconds(n, f, s.testVideoSeconds); }},
      {"test_interstitial_seconds", [&](auto& n, auto f) { r.ReadSeconds(n, f, s.testInterstitialSeconds); }},
  };
  for (const auto& [key, node] : *ads) {
    bool known = false;
    for (const auto& [name, read] : fields) {
      if (key.str() == name) {
        read(node, name);
        known = true;
        break;
      }
    }
    if (!known && r.error.empty()) {
      r.error = Where(sourceName, key.source()) + ": [ads] " + std::string(key.str()) + ": unknown field";
    }
    if (!r.error.empty()) break;
  }
  if (!r.error.empty()) {
    result.settings = AdsSettings{};  // never half-loaded
    result.error = r.error;
  }
  return result;
}

namespace {
AdsSettings& Current() {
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
