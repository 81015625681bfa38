// MenuBackdrop: the 3D savanna behind the menu: the ground, water and scenery of the
// game's world, the player's lion on its spot by the watering hole (seen through the
// main camera), the selection stand on a rock with one model per playable lion (seen
// through the selection camera when the main camera is off), and a few grazing animals.
// Models only: nothing here plays.
#pragma once

#include <vector>

#include "scenes/prefabs/LionData.h"
#include "scenes/world/SavannaWorld.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

class PlayerStatus;

namespace scenes::menu {

struct MenuBackdrop {
  engine::Entity* mainCamera = nullptr;       // "MainCamera"
  engine::Entity* selectionCamera = nullptr;  // "SelectionCamera", under the main one in depth
  engine::Entity* mainPlayer = nullptr;       // "MainPlayer"
  engine::Entity* pantherpos = nullptr;       // "pantherpos"
  engine::Entity* lionPos = nullptr;          // "LionPos"
  std::vector<engine::Entity*> lions;         // "Player/<name>", hidden
  std::vector<PlayerStatus*> stats;           // one per lion, its panel unbound
  engine::Entity* allMenuAnimals = nullptr;   // "AllMenuAnimals"
};

// `mainLion` picks the look of the lion on the main panel (the one chosen last).
MenuBackdrop BuildMenuBackdrop(engine::Scene& scene, const SavannaWorld& world,
                               const std::vector<prefabs::LionSpec>& lions, int mainLion);

}  // namespace scenes::menu
