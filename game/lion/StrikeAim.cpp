#include "game/lion/StrikeAim.h"

#include <algorithm>
#include <cmath>

#include "game/animals/Brask_Health.h"
#include "game/lion/BlendTreeController.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"

bool StrikeAim::Alive(const engine::Entity& e) {
  const Brask_Health* health = e.GetComponent<Brask_Health>();
  return health && !health->isdead && health->HitPoints > 0;
}

float StrikeAim::BearingTo(const engine::Entity& e) const {
  const engine::Vec3 to = e.transform().position() - transform().position();
  const engine::Vec3 ahead = transform().forward();
  const engine::Vec3 right = transform().right();
  const float along = to.x * ahead.x + to.z * ahead.z;
  const float across = to.x * right.x + to.z * right.z;
  return std::atan2(across, along) * 57.29578f;
}

void StrikeAim::Aim(float reach, float windUp, bool lunge) {
  target_ = nullptr;
  remaining_ = 0.0f;
  lungeSpeed_ = 0.0f;
  found_.clear();
  scene().FindAllWithTag("Enemy", found_);
  const engine::Vec3 here = transform().position();
  float best = 0.0f;
  for (engine::Entity* e : found_) {
    // An animal's own strike box carries the tag too; only a body with health counts.
    if (e == &entity() || !Alive(*e)) continue;
    const engine::Vec3 to = e->transform().position() - here;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (flat > reach || std::fabs(to.y) > reach) continue;
    const float bearing = std::fabs(BearingTo(*e));
    if (bearing > coneDegrees) continue;
    // Nearest first, with a wide angle counting as extra distance.
    const float score = flat * (1.0f + bearing / coneDegrees);
    if (!target_.Get() || score < best) {
      target_ = e;
      best = score;
    }
  }
  engine::Entity* mark = target_.Get();
  if (!mark) return;
  remaining_ = windUp;
  const BlendTreeController* lion = GetComponent<BlendTreeController>();
  if (lunge && windUp > 0.0f && !(lion && lion->IsFlying)) {
    const engine::Vec3 to = mark->transform().position() - here;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    lungeSpeed_ = std::clamp(flat - clawCentre, 0.0f, lungeMax) / windUp;
  }
}

void StrikeAim::Carry(const engine::Vec3& step, float dt) {
  // A body the gait drives by velocity is carried the same way, so rocks still stop
  // it (the gait sets the velocity afresh each step); anything else is moved.
  engine::PhysicsBody* body = GetComponent<engine::PhysicsBody>();
  const engine::AnimationStateMachine* gait = GetComponent<engine::AnimationStateMachine>();
  if (body && body->isActiveAndEnabled() && !body->isKinematic && gait && gait->applyRootMotion) {
    body->SetVelocity(body->velocity() + step / dt);
  } else {
    transform().TranslateWorld(step);
  }
}

void StrikeAim::FixedUpdate() {
  engine::Entity* e = target_.Get();
  if (!e || remaining_ <= 0.0f) return;
  const float dt = engine::Time::deltaTime();
  remaining_ -= dt;
  if (!Alive(*e)) {
    target_ = nullptr;
    return;
  }
  const float bearing = BearingTo(*e);
  const float limit = turnRate * dt;
  const float turn = std::clamp(bearing, -limit, limit);
  if (std::fabs(turn) > 0.01f) transform().RotateY(turn);
  if (lungeSpeed_ > 0.0f) {
    engine::Vec3 to = e->transform().position() - transform().position();
    to.y = 0.0f;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float left = flat - clawCentre;  // never past the point the blow lands from
    if (left > 0.0f && flat > 1e-4f) Carry(to * (std::min(lungeSpeed_ * dt, left) / flat), dt);
  }
  if (remaining_ <= 1e-4f) target_ = nullptr;  // float steps need not sum exactly
}
