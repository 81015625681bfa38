/*
 * Places the level's pickups and small props on the generated savanna: coins with their flashes,
 * the cave door, three carcasses and small prey, all under one "Props" entity. BuildProps runs the
 * builders in turn, and each takes its positions from the SavannaWorld it is handed. Fixed
 * fractions and index strides stand in for random numbers, so the same world gives the same
 * layout. The door's state machine has a function of its own outside the anonymous namespace,
 * which the header also declares.
 */
#include "scenes/level/LevelProps.h"

#include <cmath>
#include <string>

#include "game/lion/Doors.h"
#include "game/lion/coin.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/TriggerVolume.h"
#include "scenes/common/CreatureMachines.h"
#include "scenes/level/LevelWorlds.h"
#include "scenes/models/AnimalModel.h"
#include "scenes/models/PropModels.h"
#include "scenes/prefabs/AnimalData.h"
#include "scenes/prefabs/AnimalPrefab.h"
#include "scenes/world/SavannaWorld.h"

namespace scenes {

using engine::Entity;
using engine::Vec3;

namespace {

// Sets the door model's width, the hinge offset and the trigger's width together, so the three
// stay in step when it changes.
constexpr float kGateWidth = 3.2f;

// Open ground points spread over the plain, picked by a stride so they scatter.
Vec3 OpenPoint(const SavannaWorld& world, size_t k) {
  // Without open ground the modulo below would divide by zero, so everything falls back to the
  // middle of the plain.
  if (world.openGround.empty()) return world.Ground(0.0f, 0.0f);
  // With 100 open points, k = 4 gives (148 + 11) % 100 = 59 and k = 13 gives 492 % 100 = 92. The
  // same k always gives the same point, and a short list can give one point to different k.
  return world.openGround[(k * 37 + 11) % world.openGround.size()];
}

// Interpolates from `from` (t = 0) to `to` (t = 1), then keeps only x and z and asks the world for
// the ground there, so the height of the straight line between the two ends is dropped.
Vec3 Toward(const SavannaWorld& world, const Vec3& from, const Vec3& to, float t) {
  const Vec3 p = from + (to - from) * t;
  return world.Ground(p.x, p.z);
}

void BuildCoin(engine::Scene& scene, Entity& coins, Entity& effects, const Vec3& at) {
  Entity& c = scene.CreateEntity("Coin", &coins);
  c.SetTag("Coin");  // for finding them; nothing in the game compares it
  c.transform().SetPosition(at);
  c.AddComponent<engine::TriggerVolume>(Vec3(1.6f, 2.0f, 1.6f), Vec3(0.0f, 1.0f, 0.0f));
  models::BuildCoinModel(c);
  auto& pickup = c.AddComponent<coin>();
  // The pick-up flashes outlive the coin, which is gone half a second later.
  for (int i = 0; i < 2; ++i) {
    Entity& fx = scene.CreateEntity("CoinPickup" + std::to_string(i), &effects);
    fx.transform().SetPosition(at + Vec3(0.0f, 1.0f, 0.0f));
    fx.AddComponent<engine::ParticleEffect>(engine::ParticlePreset::CoinPickup, true);
    // Both flashes start inactive and are handed to the pickup through `particles`.
    fx.SetActive(false);
    pickup.particles.push_back(&fx);
  }
}

void BuildCoins(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& coins = scene.CreateEntity("Coins", &parent);
  // A root beside "Coins", not beneath it, so a flash is never a child of the coin it belongs to
  // and does not go when that coin goes.
  Entity& effects = scene.CreateEntity("CoinEffects", &parent);
  // A trail from the middle of the plain up to the cave, and a few further afield.
  const Vec3 centre = world.Ground(0.0f, 0.0f);
  // The trail aims at a point 12 units from the cave on its -z side, not at the cave's own
  // position.
  const Vec3 mouth = world.cave + Vec3(0.0f, 0.0f, -12.0f);
  // Steps of 1/7 up to 6/7 leave both ends of the trail free of a coin. The float divisor matters:
  // i / 7 in integers would be 0 for all six.
  for (int i = 1; i <= 6; ++i) BuildCoin(scene, coins, effects, Toward(world, centre, mouth, i / 7.0f));
  for (const WaterPool& pool : world.pools) {
    // Two coins per pool, 60% and 45% of the way out from the centre: for a pool 100 units away
    // they lie at 60 and 45.
    BuildCoin(scene, coins, effects, Toward(world, centre, pool.center, 0.6f));
    BuildCoin(scene, coins, effects, Toward(world, centre, pool.center, 0.45f));
  }
  // Passes k = 2, 7, 12, 17, 22 and 27 to OpenPoint.
  for (size_t k = 0; k < 6; ++k) BuildCoin(scene, coins, effects, OpenPoint(world, k * 5 + 2));
}

void BuildDoor(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  // The den's door, just inside the cave's mouth: it swings open as the lion comes home.
  const float yaw = world.caveYaw * engine::math::kDeg2Rad;
  // The cave's yaw is in degrees, so it is converted for sin and cos. A yaw of 0 gives (0, 0, -1)
  // and a yaw of 90 gives (-1, 0, 0): the door's own -z side points into the cave.
  const Vec3 inward(-std::sin(yaw), 0.0f, -std::cos(yaw));
  const Vec3 p = world.cave + inward * 1.2f;
  Entity& door = scene.CreateEntity("Door", &parent);
  door.transform().SetPosition(world.Ground(p.x, p.z));
  door.transform().SetEulerAngles({0.0f, world.caveYaw, 0.0f});
  Entity& gate = scene.CreateEntity("Gate", &door);
  // Moves the gate's origin 1.6 units sideways, half of kGateWidth, so it stands at the edge of
  // the opening and not in its middle.
  gate.transform().SetLocalPosition({-kGateWidth * 0.5f, 0.0f, 0.0f});
  models::BuildDoorModel(gate, kGateWidth, 2.5f);
  // The volume is wider than the gate, and its centre is shifted 2 units along the door's local
  // +z, away from `inward`, so it reaches further on the outer side, where the lion approaches.
  door.AddComponent<engine::TriggerVolume>(Vec3(kGateWidth + 1.2f, 3.0f, 7.0f), Vec3(0.0f, 1.5f, 2.0f));
  BuildDoorMachine(door);
  // Added last, when the trigger volume and the state machine are already on the same entity.
  door.AddComponent<Doors>();
}

void BuildCarcasses(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& root = scene.CreateEntity("Carcasses", &parent);
  const models::Species kinds[] = {models::Species::Gazelle, models::Species::Zebra, models::Species::Deer};
  for (size_t k = 0; k < 3; ++k) {
    Entity& c = scene.CreateEntity("Carcass", &root);
    // Picks open points 4, 13 and 22, and the yaws on the next line come to 40, 110 and 180
    // degrees, so no two carcasses face the same way.
    c.transform().SetPosition(OpenPoint(world, k * 9 + 4));
    c.transform().SetEulerAngles({0.0f, 40.0f + 70.0f * static_cast<float>(k), 0.0f});
    // The animal as a kill lies: the last pose of the fall, legs folded.
    Entity& body = scene.CreateEntity("Body", &c);
    // The model is built first, as the inner call, because the carcass machine needs what it
    // returns.
    AddCarcassMachine(body, models::BuildAnimalModel(body, kinds[k]));
    // The trigger, tag and map marker sit on a child of their own, separate from the posed body.
    Entity& food = scene.CreateEntity("Food", &c);
    food.SetTag("Food");
    food.AddComponent<engine::TriggerVolume>(Vec3(3.4f, 2.0f, 3.8f), Vec3(0.0f, 1.0f, 0.0f));
    food.AddComponent<engine::MinimapMarker>(engine::MarkerKind::Food);
  }
}

// Rabbits and chickens, caught whole on contact; kinds from data/animals.toml.
void BuildSmallPrey(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  const prefabs::AnimalDataResult animals = prefabs::LoadAnimals(LevelContentDir() + "/animals.toml");
  if (!animals.ok()) return;  // the level worlds report the file
  Entity& root = scene.CreateEntity("SmallPrey", &parent);
  const struct {
    const char* kind;
    size_t salt;
  } kPrey[] = {{"Rabbit", 3}, {"Chicken", 5}};
  for (const auto& p : kPrey) {
    const prefabs::AnimalSpec* spec = animals.Find(p.kind);
    // A missing kind is logged and skipped, and the other kind is still placed.
    if (!spec) {
      engine::Log::Warning(std::string("level scene: data/animals.toml has no ") + p.kind);
      continue;
    }
    for (size_t k = 0; k < 4; ++k) {
      // The salt keeps the kinds apart: rabbits ask for points 3, 10, 17 and 24, chickens for 5,
      // 12, 19 and 26. Names count from 1, so the first rabbit is "Rabbit1" with yaw 0 and the
      // fourth is "Rabbit4" with yaw 270.
      prefabs::BuildAnimal(scene, *spec, &root, OpenPoint(world, k * 7 + p.salt),
                           90.0f * static_cast<float>(k), std::string(p.kind) + std::to_string(k + 1));
    }
  }
}

}  // namespace

void BuildDoorMachine(Entity& door) {
  auto& m = door.AddComponent<engine::AnimationStateMachine>();
  // The rig has one part, and the 0 given to Rotate below is its place in this list.
  m.SetRig({"DoorLeaf"});
  // The clip leaves the pose untouched, so the leaf stays as it was modelled.
  m.AddState("Closed", engine::AnimationClip::Make("Closed", 1.0f, true, [](float, engine::Pose&) {}));
  m.AddState("Door_open",
             engine::AnimationClip::Make("Door_open", 1.1f, false, [](float t, engine::Pose& pose) {
               // Smoothstep, slow at both ends: t = 0.25 gives about 0.156 (some -16 degrees), t =
               // 0.5 gives 0.5 (-52.5 degrees) and t = 1 the full -105.
               const float eased = t * t * (3.0f - 2.0f * t);
               pose.Rotate(0, {0.0f, -105.0f * eased, 0.0f});
             }));
  // No transition is declared here, so the machine rests in "Closed" until "Door_open" is asked
  // for by name.
  m.SetDefaultState("Closed");
}

void BuildProps(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& root = scene.CreateEntity("Props", &parent);
  BuildCoins(scene, root, world);
  BuildDoor(scene, root, world);
  BuildCarcasses(scene, root, world);
  BuildSmallPrey(scene, root, world);
}

}  // namespace scenes
