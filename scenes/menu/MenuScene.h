// MenuScene: build index 1, the front end. Its background preparation generates the
// savanna the menu stands in and reads the lions and the store links; its build step
// lays out the 3D backdrop, the menu's components and every panel (main, lion
// selection, mode and level select, settings, profile, name dialog, loading screen).
#pragma once

#include <string>
#include <vector>

#include "scenes/menu/StoreLinks.h"
#include "scenes/prefabs/LionData.h"
#include "scenes/world/SavannaWorld.h"

namespace engine {
class LoadProgress;
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {

constexpr int kMenuSceneIndex = 1;
// The numbered levels the level select offers.
constexpr int kMenuLevelCount = 20;

struct MenuSceneData {
  SavannaWorld world;
  std::vector<prefabs::LionSpec> lions;
  menu::StoreLinks links;
};

// Worker-thread part: the world, data/lions.toml and data/settings.toml. Bad data is
// logged (file, line, field) and leaves the menu without lions or links, never stops it.
std::shared_ptr<MenuSceneData> PrepareMenuScene(engine::LoadProgress& progress, const std::string& dataDir);

void BuildMenuScene(engine::Scene& scene, const MenuSceneData& data);

void RegisterMenuScene(engine::SceneManager& manager, const std::string& dataDir);

}  // namespace scenes
