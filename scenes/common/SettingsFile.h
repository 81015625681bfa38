// SettingsFile: data/settings.toml as a whole — the [ads] section and the [store]
// links — read and checked at start-up, so a bad value stops the game before any
// scene is built. Any other section or key is an error.
#pragma once

#include <string>

#include "platform/ads/AdsSettings.h"
#include "scenes/menu/StoreLinks.h"

namespace scenes {

struct SettingsResult {
  engine::AdsSettings ads;
  menu::StoreLinks links;
  std::string error;  // "file:line: [section] field: problem"; empty when it loaded
  bool ok() const { return error.empty(); }
};

SettingsResult ParseSettings(const std::string& text, const std::string& sourceName);
SettingsResult LoadSettings(const std::string& path);

}  // namespace scenes
