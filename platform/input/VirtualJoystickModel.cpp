/*
 * Turns one pointer's position into a stick value: a press near the resting centre claims the
 * stick by id, moves with that id recompute value and knob in Track, and letting go resets both
 * along with the centre. AxisValue only reads the stored result.
 */
#include "platform/input/VirtualJoystickModel.h"

#include <algorithm>

namespace engine {

VirtualJoystickModel::VirtualJoystickModel(Vec2 center, float radius, float deadZone)
    : center_(center), restCenter_(center), radius_(std::max(radius, 1e-3f)), deadZone_(deadZone) {}

bool VirtualJoystickModel::PointerDown(int id, Vec2 position) {
  if (held()) return id == pointer_;
  if (glm::length(position - restCenter_) > radius_) return false;
  pointer_ = id;
  // Set before Track, which measures from center_.
  center_ = floating ? position : restCenter_;
  Track(position);
  return true;
}

void VirtualJoystickModel::PointerMove(int id, Vec2 position) {
  if (id == pointer_) Track(position);
}

void VirtualJoystickModel::PointerUp(int id) {
  if (id == pointer_) Release();
}

void VirtualJoystickModel::Release() {
  pointer_ = -1;
  value_ = Vec2(0.0f);
  knob_ = Vec2(0.0f);
  center_ = restCenter_;
}

void VirtualJoystickModel::Track(Vec2 position) {
  const float r = std::max(radius_, 1e-3f);
  // Screen y grows downwards; the stick's up is positive.
  Vec2 v((position.x - center_.x) / r, (center_.y - position.y) / r);
  float m = glm::length(v);
  if (m > 1.0f) {
    v /= m;
    m = 1.0f;
  }
  knob_ = Vec2(v.x, -v.y) * r;
  const float dz = std::clamp(deadZone_, 0.0f, 0.99f);
  if (m <= dz || m < 1e-6f) {
    value_ = Vec2(0.0f);
    return;
  }
  // Example: with a dead zone of 0.1, a push of 0.55 pays (0.55 - 0.1) / 0.9 = 0.5 in the same
  // direction.
  value_ = v / m * ((m - dz) / (1.0f - dz));
}

float VirtualJoystickModel::AxisValue(InputAxis axis) const {
  if (axis == horizontalAxis) return value_.x;
  if (axis == verticalAxis) return value_.y;
  return 0.0f;
}

}  // namespace engine
