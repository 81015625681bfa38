// The level content: the twenty level worlds and the free-roam world, made from
// data/levels.toml (tasks, countdowns, stars, points, herds) and data/animals.toml
// (the kinds of animal). Every animal belongs to its world, so it is active only while
// its level (or free roam) is being played.
#include "scenes/level/LevelWorlds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/hud/GameTutorial.h"
#include "game/level/LevelObjectivesChecker.h"
#include "platform/content/ContentDir.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/render/SkyClock.h"
#include "scenes/level/LevelData.h"
#include "scenes/level/TutorialWorld.h"
#include "scenes/models/PropModels.h"
#include "scenes/prefabs/AnimalData.h"
#include "scenes/prefabs/AnimalPrefab.h"
#include "scenes/world/SavannaWorld.h"

namespace scenes {

using engine::Entity;
using engine::Vec2;
using engine::Vec3;

namespace {

std::string& ContentDirSetting() {
  static std::string dir;
  return dir;
}

struct Content {
  prefabs::AnimalDataResult animals;
  LevelDataResult levels;
  std::string error;
};

Content LoadContent(const std::string& dir) {
  Content c;
  c.animals = prefabs::LoadAnimals(dir + "/animals.toml");
  if (!c.animals.ok()) {
    c.error = c.animals.error;
    return c;
  }
  c.levels = LoadLevels(dir + "/levels.toml", c.animals);
  if (!c.levels.ok()) c.error = c.levels.error;
  return c;
}

float Distance2D(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A standing place on the ground at (x, z): the point itself unless it falls in a tree,
// a rock or water, in which case the nearest open ground.
Vec3 StandingPoint(const SavannaWorld& world, Vec2 xz) {
  const Vec3 p = world.Ground(xz.x, xz.y);
  bool blocked = p.y < world.terrain->waterLevel + 0.25f;
  for (const engine::Obstacle& o : world.terrain->obstacles) {
    if (blocked) break;
    const float reach = std::fmax(o.halfExtents.x, o.halfExtents.z) + 1.2f;
    blocked = std::hypot(o.center.x - p.x, o.center.z - p.z) < reach;
  }
  if (!blocked || world.openGround.empty()) return p;
  Vec3 best = world.openGround.front();
  for (const Vec3& g : world.openGround) {
    if (Distance2D(g, p) < Distance2D(best, p)) best = g;
  }
  return best;
}

// The middle of the home volume, just before the cave's mouth.
Vec3 HomePoint(const SavannaWorld& world) {
  const float yaw = world.caveYaw * engine::math::kDeg2Rad;
  return world.Ground(world.cave.x + std::sin(yaw), world.cave.z + std::cos(yaw));
}

Entity& AddSpawnPoint(engine::Scene& scene, Entity& parent, const char* name, const Vec3& at,
                      float yawDegrees) {
  Entity& spawn = scene.CreateEntity(name, &parent);
  // A little above the ground, so the lion settles onto it.
  spawn.transform().SetPosition(at + Vec3(0.0f, 0.3f, 0.0f));
  spawn.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
  return spawn;
}

// The task-1 point: a checkpoint volume with its marker on the mini-map.
Entity& AddFirstTrigger(engine::Scene& scene, Entity& parent, const Vec3& at, engine::MarkerKind kind) {
  Entity& trigger = scene.CreateEntity("FirstTrigger", &parent);
  trigger.SetTag("FirstTrigger");
  trigger.transform().SetPosition(at);
  trigger.AddComponent<engine::TriggerVolume>(Vec3(7.0f, 6.0f, 7.0f), Vec3(0.0f, 2.0f, 0.0f));
  auto& marker = trigger.AddComponent<engine::MinimapMarker>(kind);
  marker.SetPinToEdge(true);
  ::scenes::models::BuildCheckpointModel(trigger, {1.0f, 0.78f, 0.2f}, 2.5f);
  return trigger;
}

// What comes on with task 1: a beacon over the home cave, pinned to the mini-map.
Entity& AddHomeBeacon(engine::Scene& scene, Entity& parent, const SavannaWorld& world) {
  Entity& beacon = scene.CreateEntity("SecondTrigger", &parent);
  beacon.transform().SetPosition(HomePoint(world));
  auto& marker = beacon.AddComponent<engine::MinimapMarker>(engine::MarkerKind::Objective);
  marker.SetPinToEdge(true);
  ::scenes::models::BuildCheckpointModel(beacon, {0.35f, 0.85f, 1.0f}, 3.0f);
  beacon.SetActive(false);
  return beacon;
}

// Places a herd around its point (a sunflower spiral, so the animals never overlap),
// naming each animal after its kind and its number in this world.
// An animal kind as it senses the lion under this sky: `senses` narrows how far it
// notices (and keeps following) the lion, never inside the reach it strikes or freezes at.
prefabs::AnimalSpec UnderTheSky(const prefabs::AnimalSpec& kind, float senses) {
  prefabs::AnimalSpec sensed = kind;
  if (senses < 1.0f) sensed.followRange = std::max(kind.followRange * senses, kind.attackRange + 0.5f);
  return sensed;
}

void AddHerd(engine::Scene& scene, Entity& parent, const SavannaWorld& world, const HerdSpec& herd,
             const prefabs::AnimalDataResult& animals, float senses,
             std::vector<std::pair<std::string, int>>& numbering) {
  const prefabs::AnimalSpec* kind = animals.Find(herd.animal);
  if (!kind) return;
  const prefabs::AnimalSpec sensed = UnderTheSky(*kind, senses);
  const prefabs::AnimalSpec* spec = &sensed;
  int* next = nullptr;
  for (auto& [kind, n] : numbering) {
    if (kind == herd.animal) next = &n;
  }
  if (!next) next = &numbering.emplace_back(herd.animal, 0).second;
  for (int i = 0; i < herd.count; ++i) {
    const float r = herd.spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(herd.count));
    const float a = 2.39996f * static_cast<float>(i) + static_cast<float>(herd.scatter);
    const Vec3 at = StandingPoint(world, herd.at + Vec2(std::cos(a), std::sin(a)) * r);
    const float yaw = std::fmod(137.5f * static_cast<float>(i + herd.scatter), 360.0f);
    const std::string name =
        herd.entityName.empty() ? herd.animal + std::to_string(++*next) : herd.entityName;
    prefabs::BuildAnimal(scene, *spec, &parent, at, yaw, name);
  }
}

void AddHerds(engine::Scene& scene, Entity& parent, const SavannaWorld& world,
              const std::vector<HerdSpec>& herds, const prefabs::AnimalDataResult& animals,
              float senses = 1.0f) {
  std::vector<std::pair<std::string, int>> numbering;
  for (const HerdSpec& h : herds) AddHerd(scene, parent, world, h, animals, senses, numbering);
}

// The world's root with its checker: all an unplayed level has.
LevelObjectivesChecker& BuildLevelRoot(engine::Scene& scene, Entity& levels, const LevelSpec& spec) {
  Entity& level = scene.CreateEntity("Level" + std::to_string(spec.number), &levels);
  auto& checker = level.AddComponent<LevelObjectivesChecker>();
  checker.ObjectiveText = spec.objective;
  checker.LevelTime = spec.time;
  checker.forthreestarleveltime = spec.threeStars;
  checker.forTwostarleveltime = spec.twoStars;
  checker.foronestarleveltime = spec.oneStar;
  checker.EnemiesToKill = spec.kills;
  checker.EnemyNameTokill = spec.killName;
  checker.Friend = spec.friendly;
  return checker;
}

// The clock hour each named time of day is played at: late enough after sunrise and
// early enough before sunset that the low sun still lights the plain.
float PlayedHours(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::Dawn:
      return 6.6f;
    case TimeOfDay::Dusk:
      return 18.0f;
    case TimeOfDay::Night:
      return 0.0f;
    case TimeOfDay::Noon:
      break;
  }
  return 12.0f;
}

// Free roam lives a whole day in its five minutes, from early morning.
constexpr float kFreeRoamStartHours = 7.0f;
constexpr float kFreeRoamHoursPerSecond = 24.0f / 300.0f;

Entity& BuildLevel(engine::Scene& scene, Entity& levels, const SavannaWorld& world, const LevelSpec& spec,
                   const prefabs::AnimalDataResult& animals, float nightSenses) {
  LevelObjectivesChecker& checker = BuildLevelRoot(scene, levels, spec);
  Entity& level = checker.entity();
  level.AddComponent<engine::SkyClock>(PlayedHours(spec.timeOfDay), 0.0f);

  const bool tutorial = spec.number == 1;
  Entity& spawn = AddSpawnPoint(scene, level, tutorial ? "TutorialSpawnPoint" : "LevelSpawnPoint",
                                StandingPoint(world, spec.spawn), spec.spawnYaw);
  checker.LevelSpawnPoint = &spawn;

  if (spec.hasPoint) {
    const Vec3 point = StandingPoint(world, spec.point);
    const engine::MarkerKind kind = spec.task == LevelTask::Mate  ? engine::MarkerKind::Mate
                                    : spec.task == LevelTask::Cub ? engine::MarkerKind::Cub
                                                                  : engine::MarkerKind::Checkpoint;
    Entity& first = AddFirstTrigger(scene, level, point, kind);
    checker.FirstTrigger = &first;
    // On a named kill the point only appears once the kill condition holds.
    if (spec.task == LevelTask::Kill) first.SetActive(false);
    if (spec.task == LevelTask::Mate || spec.task == LevelTask::Cub) {
      const prefabs::CompanionKind companion =
          spec.task == LevelTask::Mate ? prefabs::CompanionKind::Mate : prefabs::CompanionKind::Cub;
      const float yaw = std::atan2(spec.spawn.x - point.x, spec.spawn.y - point.z) * engine::math::kRad2Deg;
      Entity* waiting = prefabs::BuildCompanion(scene, companion, &level, point, yaw).root;
      if (companion == prefabs::CompanionKind::Mate) {
        checker.Mate = waiting;
      } else {
        checker.CuB = waiting;
      }
    }
  }
  if (spec.homeBeacon) checker.SecondTrigger = &AddHomeBeacon(scene, level, world);
  // Moonlight: the animals notice the lion later (free roam's day keeps full senses).
  AddHerds(scene, level, world, spec.herds, animals, spec.timeOfDay == TimeOfDay::Night ? nightSenses : 1.0f);

  if (tutorial) {
    auto& guide = level.AddComponent<GameTutorial>();
    guide.TutorialSpawnPoint = &spawn;
    TutorialWorldParts parts;
    parts.world = &level;
    parts.tutorial = &guide;
    parts.checker = &checker;
    parts.spawnPoint = &spawn;
    parts.goat = level.Find("Goat");
    BuildTutorialWorld(scene, world, parts);
  }
  level.SetActive(false);
  return level;
}

// A level world with nothing in it but its checker: what bad content leaves behind, so
// the scene still runs and the message says what to fix.
Entity& BuildEmptyLevel(engine::Scene& scene, Entity& levels, const SavannaWorld& world, int number) {
  Entity& level = scene.CreateEntity("Level" + std::to_string(number), &levels);
  auto& checker = level.AddComponent<LevelObjectivesChecker>();
  checker.LevelTime = 300.0f;
  checker.ObjectiveText = "Go back to your cave.";
  checker.LevelSpawnPoint =
      &AddSpawnPoint(scene, level, number == 1 ? "TutorialSpawnPoint" : "LevelSpawnPoint",
                     StandingPoint(world, Vec2(0.0f, 30.0f)), 180.0f);
  if (number == 1) level.AddComponent<GameTutorial>().TutorialSpawnPoint = checker.LevelSpawnPoint;
  level.SetActive(false);
  return level;
}

}  // namespace

void SetLevelContentDir(const std::string& dir) { ContentDirSetting() = dir; }

const std::string& LevelContentDir() {
  std::string& dir = ContentDirSetting();
  if (dir.empty()) dir = engine::FindContentDir();
  return dir;
}

std::string CheckLevelContent(const std::string& dir) { return LoadContent(dir).error; }

int LevelFixedReward() {
  const Content c = LoadContent(LevelContentDir());
  return c.error.empty() ? c.levels.fixedReward : 100;
}

void BuildLevelWorlds(engine::Scene& scene, const SavannaWorld& world,
                      std::vector<engine::Ref<engine::Entity>>& out, int filledLevel) {
  const Content content = LoadContent(LevelContentDir());
  if (!content.error.empty()) engine::Log::Error(content.error);
  Entity& levels = scene.CreateEntity("Levels");
  for (int n = 1; n <= kLevelCount; ++n) {
    const bool filled = filledLevel == kAllLevelWorlds || n == filledLevel;
    if (content.error.empty()) {
      const LevelSpec& spec = content.levels.levels[static_cast<size_t>(n - 1)];
      if (filled) {
        out.emplace_back(
            &BuildLevel(scene, levels, world, spec, content.animals, content.levels.nightSenses));
      } else {
        // Not played in this scene: the root and its checker keep their names and place.
        Entity& root = BuildLevelRoot(scene, levels, spec).entity();
        root.SetActive(false);
        out.emplace_back(&root);
      }
    } else {
      out.emplace_back(&BuildEmptyLevel(scene, levels, world, n));
    }
  }
}

FreeModeWorld BuildFreeModeWorld(engine::Scene& scene, const SavannaWorld& world, bool filled) {
  const Content content = LoadContent(LevelContentDir());
  FreeModeWorld f;
  Entity& free = scene.CreateEntity("FreeMode");
  free.AddComponent<engine::SkyClock>(kFreeRoamStartHours, kFreeRoamHoursPerSecond);
  const FreeRoamSpec& spec = content.levels.freeRoam;
  f.spawnPoint = &AddSpawnPoint(scene, free, "SpawnPointFreeMode",
                                StandingPoint(world, content.error.empty() ? spec.spawn : Vec2(0.0f, 30.0f)),
                                content.error.empty() ? spec.spawnYaw : 180.0f);
  if (filled && content.error.empty()) AddHerds(scene, free, world, spec.herds, content.animals);
  free.SetActive(false);
  f.world = &free;
  return f;
}

}  // namespace scenes
