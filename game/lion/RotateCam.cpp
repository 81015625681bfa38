/*
 * Start reads the target's position once, and Update orbits that stored point, so a target that
 * moves later does not drag the orbit along.
 */
#include "game/lion/RotateCam.h"

#include "platform/core/Time.h"

void RotateCam::Start() {
  engine::Entity* t = target.Get();
  if (!t) return;
  point = t->transform().position();
  hasPoint_ = true;
  transform().LookAt(point);
}

void RotateCam::Update() {
  if (!hasPoint_) return;
  transform().RotateAround(point, engine::math::Up(), engine::Time::deltaTime() * 20.0f * speedMod);
}

void RotateCam::Fields(engine::FieldList& f) {
  f.Add("target", target);
  f.Add("speedMod", speedMod);
}
