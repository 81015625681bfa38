// LevelData: the twenty numbered levels and the free-roam world as the designers set
// them in data/levels.toml: each level's task, countdown, star thresholds, spawn point,
// task-1 point and animals. Read when the level scene is built; a malformed file (or
// one that names an animal data/animals.toml does not know, or asks for more kills
// than its animals allow) yields no levels and a message naming file, line and field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/prefabs/AnimalData.h"

namespace scenes {

constexpr int kLevelCount = 20;

// A group of animals of one kind around a point.
struct HerdSpec {
  std::string animal;  // an animal's name in animals.toml
  int count = 1;
  engine::Vec2 at{0.0f};   // x, z on the ground
  float spread = 6.0f;     // metres around `at`
  std::string entityName;  // optional name of a single animal (e.g. "Goat")
  int line = 0;            // where it is written, for messages
  int scatter = 0;         // scatters and turns the animals: `scatter`, else the line
};

enum class LevelTask { Kill, Checkpoint, Mate, Cub };

// The hour a level is played at; the names are those written in the file.
enum class TimeOfDay { Dawn, Noon, Dusk, Night };
inline constexpr std::string_view kTimeOfDayNames[] = {"dawn", "noon", "dusk", "night"};

struct LevelSpec {
  int number = 0;  // from 1
  std::string objective;
  LevelTask task = LevelTask::Kill;
  float time = 0;                                   // the countdown, seconds
  float threeStars = 0, twoStars = 0, oneStar = 0;  // remaining seconds for each rating
  engine::Vec2 spawn{0.0f};
  float spawnYaw = 0;
  int kills = 0;             // kill levels: animals to kill
  std::string killName;      // kill levels: an animal kind that must be among them
  bool friendly = false;     // kill levels: the animals stand down once the count is met
  bool hasPoint = false;     // the task-1 point: checkpoint, where the mate or cub waits,
  engine::Vec2 point{0.0f};  // or, on a named kill, switched on by the kill condition
  bool homeBeacon = false;   // a beacon over home comes on once task 1 is done
  TimeOfDay timeOfDay = TimeOfDay::Noon;
  std::vector<HerdSpec> herds;
  int line = 0;
};

struct FreeRoamSpec {
  engine::Vec2 spawn{0.0f};
  float spawnYaw = 0;
  std::vector<HerdSpec> herds;
};

struct LevelDataResult {
  int fixedReward = 100;     // the completion reward's base, times the level number
  float nightSenses = 1.0f;  // at night animals notice the lion from this share of their range
  std::vector<LevelSpec> levels;
  FreeRoamSpec freeRoam;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// `animals` are the kinds the herds may name.
LevelDataResult ParseLevels(const std::string& text, const std::string& sourceName,
                            const prefabs::AnimalDataResult& animals);
LevelDataResult LoadLevels(const std::string& path, const prefabs::AnimalDataResult& animals);

}  // namespace scenes
