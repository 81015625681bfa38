// LionPrefab: one playable lion, the way a scene editor would hold it: the body with
// its state machine, physics body and capsule, the feet box that meets "Ground"
// volumes, the wings with their own machine, the claw and fire damage boxes, the jaw
// point, the fire and flight effects, health with its bar, the stamina bar, the attack
// sound and the "FollowCube" point behind it that a companion follows.
//
// The level scene binds what lives in the interface (the flight slider) with
// BindLionToHud, and gives its "Ground" volumes the lion's ground layer with
// MakeGroundVolume: the feet box meets nothing else, so flights end only on ground.
#pragma once

#include <cstdint>

#include "platform/physics/PhysicsLayers.h"
#include "scenes/prefabs/LionData.h"

namespace engine {
class AnimationStateMachine;
class BoxCollider;
class Collider;
class Entity;
class Image;
class Scene;
class Slider;
}  // namespace engine

class BlendTreeController;
class Brask_Health;
class Brask_HealthBar;
class TriggerCheck;

namespace scenes::prefabs {

namespace LionLayers {
// "Ground" volumes sit on this layer and meet only the lion's feet box.
constexpr uint32_t kGroundVolume = 1u << 8;
// The lion's feet box: meets "Ground" volumes and nothing else.
constexpr uint32_t kLionFeet = 1u << 9;
}  // namespace LionLayers

// Makes `volume` a "Ground" volume: tags its entity "Ground", makes it a trigger and
// puts it on the ground layer. A HeightfieldCollider used this way also needs its
// meetsTriggers set (done here when it is one).
void MakeGroundVolume(engine::Collider& volume);

struct LionParts {
  engine::Entity* root = nullptr;  // tagged "Player"
  BlendTreeController* controller = nullptr;
  TriggerCheck* triggers = nullptr;
  engine::AnimationStateMachine* body = nullptr;
  engine::AnimationStateMachine* wings = nullptr;
  engine::BoxCollider* feet = nullptr;  // the controller's _BoxVolume
  Brask_Health* health = nullptr;
  Brask_HealthBar* healthBar = nullptr;
  engine::Image* staminaBar = nullptr;
  engine::Entity* clawBox = nullptr;  // "EnemyDamageBox"
  engine::Entity* fireBox = nullptr;  // "EnemyFireDamageBox"
  engine::Entity* jaw = nullptr;      // "LionJaw"
  engine::Entity* pelvis = nullptr;   // "Pelvis", what the cameras follow
  engine::Entity* followCube = nullptr;
};

// Builds the lion under `parent` (or at the root). Call while the scene is being
// built. The lion is left inactive unless `active`: the level manager switches on the
// chosen one.
LionParts BuildLion(engine::Scene& scene, const LionSpec& spec, engine::Entity* parent = nullptr,
                    bool active = false);

// The interface parts the lion reads: the altitude slider of the flight panel.
void BindLionToHud(BlendTreeController& lion, engine::Slider* flyingSlider);

}  // namespace scenes::prefabs
