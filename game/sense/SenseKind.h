// SenseKind: what the sense view makes of a creature, told by the colour of its
// outline: prey to hunt, a wild animal to beware of, or the one the task names (the
// level's mate or cub, an animal of the kind the level asks to kill until one is
// down, the tutorial's goat). The dead and everything else get no outline.
#pragma once

namespace engine {
class Entity;
}

enum class SenseKind { None, Prey, Wild, Target };

// The facts the kind follows from, read off a creature and the level's task.
struct SenseFacts {
  bool animal = false;     // has animal behaviour (EnemyAI)
  bool companion = false;  // the level's mate or cub
  bool wild = false;
  bool dead = false;
  bool named = false;  // the task names this very animal or its kind
};

SenseKind ClassifyForSense(const SenseFacts& facts);

// The facts of `creature` now: its own components, the level's objectives
// (LevelObjectivesChecker::Instance) and the tutorial (GameTutorial::Instance).
SenseFacts SenseFactsOf(const engine::Entity& creature);

inline SenseKind SenseKindOf(const engine::Entity& creature) {
  return ClassifyForSense(SenseFactsOf(creature));
}
