/*
 * Sets the height along a sine from the rest position saved in Start, so rounding never
 * accumulates into drift.
 */
#include "game/level/Bobber.h"

#include <cmath>

#include "platform/core/Time.h"

void Bobber::Start() { rest_ = transform().localPosition(); }

void Bobber::Update() {
  if (period <= 0.0f) return;
  phase_ = std::fmod(phase_ + engine::Time::deltaTime() / period, 1.0f);
  transform().SetLocalPosition(
      rest_ + engine::Vec3(0.0f, height * std::sin(phase_ * 2.0f * engine::math::kPi), 0.0f));
}
