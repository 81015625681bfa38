/*
 * Registers the splash, menu and level scenes with the manager, handing the content folder to the
 * last two and the cache folder to the level alone.
 */
#include "scenes/SceneRegistry.h"

#include "platform/core/SceneManager.h"
#include "scenes/level/LevelScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/splash/SplashScene.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& manager, const SceneOptions& options) {
  RegisterSplashScene(manager);
  RegisterMenuScene(manager, options.dataDir);
  RegisterLevelScene(manager, options.dataDir, options.cacheDir);
}

}  // namespace scenes
