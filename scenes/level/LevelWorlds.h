// LevelWorlds: the seam where the level content lives. The level scene calls these
// once, while it is being built, after the shared world and before the interface:
//
//  - BuildLevelWorlds makes the root "Levels" and under it the twenty level worlds,
//    level n at out[n - 1], each left inactive. Each world carries its
//    LevelObjectivesChecker (spawn point, time limit, star thresholds, objective text,
//    tasks) and whatever the level needs (animals, checkpoints, a mate or a cub);
//    level 1's world carries the tutorial (GameTutorial with its spawn point). The
//    scene gives each checker its check marks (Task1CheckMark, Task2CheckMark) after
//    this returns, so a world needs no interface reference of its own.
//  - BuildFreeModeWorld makes the free-roam world "FreeMode" (inactive) and its spawn
//    point "SpawnPointFreeMode".
//
// The animals and the level table (data/levels.toml) plug in here; the scene around
// them does not change.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Scene;
}

namespace scenes {

struct SavannaWorld;

// Only `filledLevel`'s world gets its content (0: none, as in free roam); the other
// roots are built bare, so an unplayed world costs neither memory nor frame time. The
// scene is rebuilt for every level played (Restart and Next load it again).
constexpr int kAllLevelWorlds = -1;
void BuildLevelWorlds(engine::Scene& scene, const SavannaWorld& world,
                      std::vector<engine::Ref<engine::Entity>>& out, int filledLevel = kAllLevelWorlds);

struct FreeModeWorld {
  engine::Entity* world = nullptr;       // "FreeMode", inactive
  engine::Entity* spawnPoint = nullptr;  // "SpawnPointFreeMode"
};

// `filled` false leaves out the herds (a level is played, not free roam).
FreeModeWorld BuildFreeModeWorld(engine::Scene& scene, const SavannaWorld& world, bool filled = true);

// Where data/animals.toml and data/levels.toml are read from (the content folder).
// Until it is set: $PROWL_CONTENT_DIR, else a "data" folder found beside the program
// or its build folder, else "data".
void SetLevelContentDir(const std::string& dir);
const std::string& LevelContentDir();

// Reads and checks the animals and the levels; an empty string when both are sound,
// else the first problem, naming file, line and field. A malformed file never stops
// the scene: its worlds are built empty and the message is logged as an error.
std::string CheckLevelContent(const std::string& dir);

// The completion reward's base (GameUIManager.FixedReward) the level table sets.
int LevelFixedReward();

}  // namespace scenes
