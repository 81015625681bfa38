// AnimalPrefab: one animal of the world, the way a scene editor would hold it: the
// species' model with its state machine, a navigation agent, a kinematic body with a
// capsule (so the lion's claw and fire boxes meet it), its call, health with an
// overhead name and health bar, a mini-map marker, the "Food" volume that comes alive
// at its death so the lion can eat the carcass, and for wild animals the strike box.
// Also the companions a level may ask the lion to bring home: the mate and the cub.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "scenes/prefabs/AnimalData.h"

namespace engine {
class AnimationStateMachine;
class Entity;
class MinimapMarker;
class NavigationAgent;
class Scene;
class Text;
}  // namespace engine

class Brask_Health;
class Brask_HealthBar;
class EnemyAI;
class LionesFollow;

namespace scenes::prefabs {

struct AnimalParts {
  engine::Entity* root = nullptr;  // tagged "Enemy" (or "Rabbit"/"Chicken")
  EnemyAI* ai = nullptr;
  engine::NavigationAgent* agent = nullptr;
  engine::AnimationStateMachine* anim = nullptr;
  Brask_Health* health = nullptr;
  Brask_HealthBar* healthBar = nullptr;
  engine::Text* label = nullptr;
  engine::Entity* strikeBox = nullptr;  // "attackTrigger", wild animals only
  engine::Entity* food = nullptr;       // "Food", switched on at death
  engine::MinimapMarker* marker = nullptr;
};

// Builds the animal under `parent` at a point on the ground, facing `yawDegrees`.
// `name` is the entity's name (e.g. "Zebra2").
AnimalParts BuildAnimal(engine::Scene& scene, const AnimalSpec& spec, engine::Entity* parent,
                        const engine::Vec3& position, float yawDegrees, const std::string& name);

enum class CompanionKind { Mate, Cub };

struct CompanionParts {
  engine::Entity* root = nullptr;
  LionesFollow* follower = nullptr;  // disabled until the level releases it
  engine::NavigationAgent* agent = nullptr;
  engine::AnimationStateMachine* anim = nullptr;
};

// A lioness (mate) or cub waiting at `position`; the entity is named "Mate" or "CuB".
CompanionParts BuildCompanion(engine::Scene& scene, CompanionKind kind, engine::Entity* parent,
                              const engine::Vec3& position, float yawDegrees);

// Declares exactly the animal parameters the game sets: "Walk", "Run" (bools), "Idle",
// "Attack", "Death" (triggers).
void DeclareAnimalParameters(engine::AnimationStateMachine& machine);

}  // namespace scenes::prefabs
