// The game's three scenes by build index: 0 splash, 1 menu, 2 level.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

struct SceneOptions {
  std::string dataDir;   // the content folder (data/)
  std::string cacheDir;  // where baked data is kept (the player's data directory); empty: nothing kept
};

void RegisterScenes(engine::SceneManager& manager, const SceneOptions& options);

}  // namespace scenes
