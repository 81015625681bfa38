// StrikeAim: a claw or fire press turns the lion onto the animal it was plainly meant
// for. On a touch screen the lion is steered by a thumb, and a goat standing a step to
// the side of the muzzle sat outside the narrow claw box: the blow missed although the
// player had done everything right. At a press, the nearest living animal within the
// strike's reach and inside a cone ahead is chosen, and during the wind-up (before the
// damage box opens) the lion turns toward it at a bounded rate. An animal beside or
// behind the lion, or out of reach, is never chased: that blow still misses. From the
// chase camera a goat four metres off looks within a paw's reach, so a claw strike also
// lunges: the lion is carried up to `lungeMax` toward its mark during the wind-up, so the
// blow lands at the claw box's centre.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class StrikeAim : public engine::Component {
 public:
  float clawReach = 5.0f;  // metres from the lion's centre to the animal's
  float fireReach = 6.3f;
  float clawCentre = 1.7f;  // where the claw box sits ahead of the lion
  float lungeMax = 2.2f;
  float coneDegrees = 55.0f;  // either side of straight ahead
  float turnRate = 240.0f;    // degrees per second

  // A strike was pressed; the box opens `windUp` seconds later.
  void AimClaw() { Aim(clawReach, 0.6f, true); }
  void AimFire() { Aim(fireReach, 1.0f, false); }
  void Aim(float reach, float windUp, bool lunge);

  void FixedUpdate() override;

  // The animal the current wind-up turns toward (null when none), for tests.
  engine::Entity* target() const { return target_.Get(); }

 private:
  // Signed yaw (degrees, positive to the lion's right) from straight ahead to `e`.
  float BearingTo(const engine::Entity& e) const;
  static bool Alive(const engine::Entity& e);
  void Carry(const engine::Vec3& step, float dt);

  engine::Ref<engine::Entity> target_;
  float remaining_ = 0.0f;
  float lungeSpeed_ = 0.0f;             // metres per second toward the mark, during the wind-up
  std::vector<engine::Entity*> found_;  // kept between presses: no allocation per press
};
