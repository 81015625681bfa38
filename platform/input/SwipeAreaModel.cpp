/*
 * Turns one pointer's drag into look rates. Moves add pixels to a bank, and each FixedTick pays
 * out a share of it as the values AxisValue reports. Lifting the pointer leaves the bank to be
 * paid out; Release empties it.
 */
#include "platform/input/SwipeAreaModel.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr float kSettled = 0.01f;  // pixels left in the bank that are let go

}  // namespace

SwipeAreaModel::SwipeAreaModel(float sweep, float smoothing) : sweep_(sweep), smoothing_(smoothing) {}

bool SwipeAreaModel::Contains(Vec2 p) const {
  if (!hasRect_) return true;
  return p.x >= rect_.x && p.x <= rect_.x + rect_.z && p.y >= rect_.y && p.y <= rect_.y + rect_.w;
}

bool SwipeAreaModel::PointerDown(int id, Vec2 position) {
  // The first pointer keeps the area until it lifts; others are refused.
  if (held()) return id == pointer_;
  if (!Contains(position)) return false;
  pointer_ = id;
  last_ = position;
  return true;
}

void SwipeAreaModel::PointerMove(int id, Vec2 position) {
  if (id != pointer_) return;
  const Vec2 d = position - last_;
  last_ = position;
  // Screen y grows downwards; dragging up looks up.
  bank_ += Vec2(d.x, -d.y);
}

void SwipeAreaModel::PointerUp(int id) {
  if (id == pointer_) pointer_ = -1;
}

void SwipeAreaModel::Release() {
  pointer_ = -1;
  bank_ = Vec2(0.0f);
  value_ = Vec2(0.0f);
}

void SwipeAreaModel::FixedTick(float step) {
  const float dt = step;
  // Written negated so that NaN also ends here, before the divisions below.
  if (!(dt > 0.0f) || !(sweep_ > 0.0f)) {
    value_ = Vec2(0.0f);
    return;
  }
  const float share = smoothing_ > 1e-4f ? 1.0f - std::exp(-dt / smoothing_) : 1.0f;
  const float most = Input::kMaxLookRate * dt / sweep_;  // pixels the bound lets through this frame
  auto pay = [&](float& bank) {
    const float p = std::clamp(bank * share, -most, most);
    bank -= p;
    if (std::abs(bank) < kSettled) bank = 0.0f;
    // Pixels become a rate: 10 pixels at sweep 0.003 over a 0.02 s step read 1.5. Anything above
    // the bound stays banked for later steps.
    return p * sweep_ / dt;
  };
  value_.x = pay(bank_.x);
  value_.y = pay(bank_.y);
}

float SwipeAreaModel::AxisValue(InputAxis axis) const {
  if (axis == xAxis) return value_.x;
  if (axis == yAxis) return value_.y;
  return 0.0f;
}

}  // namespace engine
