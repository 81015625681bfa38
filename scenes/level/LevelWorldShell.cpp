#include "scenes/level/LevelWorldShell.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/render/TerrainRenderer.h"
#include "scenes/level/LevelProps.h"
#include "scenes/models/PropModels.h"
#include "scenes/prefabs/LionPrefab.h"
#include "scenes/world/SavannaWorld.h"

namespace scenes {

using engine::Entity;
using engine::Vec3;

engine::TerrainLook LevelGroundLook() {
  engine::TerrainLook look;
  look.decorationSeed = 11;
  return look;
}

namespace {

constexpr float kRockWidth = 0.9f;
constexpr float kRockHeight = 0.5f;

Entity& BuildGround(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& ground = scene.CreateEntity("Ground", &parent);
  // What everything stands on.
  ground.AddComponent<engine::HeightfieldCollider>(world.terrain);
  // The same surface as a "Ground" volume: the lion's feet box meets it, so a flight
  // ends on touching down (and on nothing else).
  prefabs::MakeGroundVolume(ground.AddComponent<engine::HeightfieldCollider>(world.terrain));
  ground.AddComponent<engine::TerrainRenderer>(world.terrain, LevelGroundLook());
  return ground;
}

// Trees and rocks block; bushes are drawn and steered round by the animals, but the
// lion pushes through them.
void BuildObstacles(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& root = scene.CreateEntity("Obstacles", &parent);
  for (const engine::Obstacle& o : world.terrain->obstacles) {
    if (o.kind == "tree") {
      Entity& e = scene.CreateEntity("Tree", &root);
      e.transform().SetPosition(o.center);
      e.AddComponent<engine::CapsuleCollider>(o.halfExtents.x, o.halfExtents.y * 2.0f,
                                              Vec3(0.0f, o.halfExtents.y, 0.0f));
    } else if (o.kind == "rock" || o.kind == "boulder") {
      Entity& e = scene.CreateEntity("Rock", &root);
      e.transform().SetPosition(o.center);
      e.transform().SetEulerAngles({0.0f, o.yawDegrees, 0.0f});
      // The drawn rock is a rounded lump, sunk into the ground, that stands 0.4 to 0.6
      // of its box's height and about its width; a box filling the whole box would
      // stop the lion against air above a knee-high stone.
      const Vec3 size(o.halfExtents.x * 2.0f * kRockWidth, o.halfExtents.y * 2.0f * kRockHeight,
                      o.halfExtents.z * 2.0f * kRockWidth);
      e.AddComponent<engine::BoxCollider>(size, Vec3(0.0f, size.y * 0.5f, 0.0f));
    }
  }
}

Entity& BuildCaveAndHome(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& cave = scene.CreateEntity("Cave", &parent);
  cave.transform().SetPosition(world.cave);
  cave.transform().SetEulerAngles({0.0f, world.caveYaw, 0.0f});
  // The model's mouth faces +Z; the cave's body lies behind the mouth.
  Entity& model = scene.CreateEntity("CaveModel", &cave);
  model.transform().SetLocalPosition({0.0f, -0.4f, -6.0f});
  models::BuildCaveModel(model, 14.0f);
  model.AddComponent<engine::BoxCollider>(Vec3(13.0f, 9.0f, 9.0f), Vec3(0.0f, 4.0f, -3.0f));

  // Home is the cave's mouth and the ground before it. A mate or cub stops 5 to 8 m
  // short of the lion's follow point, so the volume reaches about 12 m out from the
  // mouth and to either side: a companion that has followed the lion home, from
  // whichever side, stands inside it. The slope falls some 6 m over that run, so the
  // volume reaches well below the mouth's height.
  Entity& home = scene.CreateEntity("Home", &cave);
  home.SetTag("Home");
  home.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  home.AddComponent<engine::TriggerVolume>(Vec3(24.0f, 12.0f, 16.0f), Vec3(0.0f, -0.5f, 4.0f));
  auto& marker = home.AddComponent<engine::MinimapMarker>(engine::MarkerKind::Home);
  marker.SetPinToEdge(true);
  return home;
}

void BuildWater(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& root = scene.CreateEntity("Waterholes", &parent);
  for (const WaterPool& pool : world.pools) {
    Entity& water = scene.CreateEntity("Water", &root);
    water.SetTag("Water");
    water.transform().SetPosition(pool.center);
    // Reaches a little past the shoreline, so a lion at the edge can drink.
    const float side = pool.radius * 2.3f;
    water.AddComponent<engine::TriggerVolume>(Vec3(side, 6.0f, side), Vec3(0.0f, 1.5f, 0.0f));
    water.AddComponent<engine::MinimapMarker>(engine::MarkerKind::Water).SetSize(pool.radius * 1.2f);
  }
}

}  // namespace

WorldShell BuildWorldShell(engine::Scene& scene, const SavannaWorld& world) {
  WorldShell shell;
  Entity& root = scene.CreateEntity("World");
  shell.root = &root;
  shell.ground = &BuildGround(scene, root, world);
  BuildObstacles(scene, root, world);
  shell.home = &BuildCaveAndHome(scene, root, world);
  BuildWater(scene, root, world);
  BuildProps(scene, root, world);
  // Over home, where a level is won, low enough for the showcase camera to catch.
  shell.celebrationPoint = shell.home->transform().position() + Vec3(0.0f, 0.5f, 0.0f);
  return shell;
}

}  // namespace scenes
