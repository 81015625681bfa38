// TutorialWorld: the hook where the guided tutorial's own content joins level 1's
// world (its walking and flying checkpoints, the final home trigger, the bindings of
// its goat). BuildLevelWorlds calls it once, after making the plain level-1 world:
// the tutorial component with its spawn point, the level's checker and the goat.
#pragma once

namespace engine {
class Entity;
class Scene;
}  // namespace engine

class GameTutorial;
class LevelObjectivesChecker;

namespace scenes {

struct SavannaWorld;

struct TutorialWorldParts {
  engine::Entity* world = nullptr;  // "Level1", inactive
  GameTutorial* tutorial = nullptr;
  LevelObjectivesChecker* checker = nullptr;
  engine::Entity* spawnPoint = nullptr;  // "TutorialSpawnPoint", near the cave
  engine::Entity* goat = nullptr;        // "Goat"
};

void BuildTutorialWorld(engine::Scene& scene, const SavannaWorld& world, const TutorialWorldParts& parts);

// True when the level scene is being built to play level 1. The tutorial's own
// controls exist only then, and the heads-up display's buttons of the same names step
// aside (they stay hidden in level 1), so every name a player or script uses means
// one button.
bool BuildingTutorialLevel();

}  // namespace scenes
