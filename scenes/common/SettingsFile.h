// SettingsFile: data/settings.toml as a whole — the [ads] section, the [store] links
// and the optional [graphics] section — read and checked at start-up, so a bad value stops the game before
// any scene is built. Any other section or key is an error.
#pragma once

#include <string>

#include "platform/ads/AdsSettings.h"
#include "scenes/menu/StoreLinks.h"

namespace scenes {

struct SettingsResult {
  engine::AdsSettings ads;
  menu::StoreLinks links;
  // [graphics] render_scale: share of the window's size the 3D scene is drawn at
  // (0.25 to 1); 0, or no such key, lets the window choose for its rasteriser.
  float renderScale = 0.0f;
  std::string error;  // "file:line: [section] field: problem"; empty when it loaded
  bool ok() const { return error.empty(); }
};

SettingsResult ParseSettings(const std::string& text, const std::string& sourceName);
SettingsResult LoadSettings(const std::string& path);

}  // namespace scenes
