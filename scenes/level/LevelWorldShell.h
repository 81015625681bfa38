// LevelWorldShell: the outdoor world every level and free roam share: the ground
// ("Ground", solid for walking and a ground volume for the lion's landing), the trees
// and rocks as static colliders (drawn by the terrain renderer from the same data),
// the home cave with its "Home" volume, the watering holes' "Water" volumes, and the
// props of LevelProps (coins, the gate, carcasses, small prey).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/TerrainRenderer.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace scenes {

struct SavannaWorld;

struct WorldShell {
  engine::Entity* root = nullptr;       // "World"
  engine::Entity* ground = nullptr;     // "Ground"
  engine::Entity* home = nullptr;       // "Home"
  engine::Vec3 celebrationPoint{0.0f};  // over home, where the fireworks go up
};

WorldShell BuildWorldShell(engine::Scene& scene, const SavannaWorld& world);
// How the levels' ground is drawn.
engine::TerrainLook LevelGroundLook();

}  // namespace scenes
