#include "platform/input/SwipeAreaModel.h"

#include <algorithm>
#include <cmath>

namespace engine {

SwipeAreaModel::SwipeAreaModel(float scale, float decay) : scale_(scale), decay_(decay) {}

bool SwipeAreaModel::Contains(Vec2 p) const {
  if (!hasRect_) return true;
  return p.x >= rect_.x && p.x <= rect_.x + rect_.z && p.y >= rect_.y && p.y <= rect_.y + rect_.w;
}

bool SwipeAreaModel::PointerDown(int id, Vec2 position) {
  if (held()) return id == pointer_;
  if (!Contains(position)) return false;
  pointer_ = id;
  last_ = position;
  return true;
}

void SwipeAreaModel::PointerMove(int id, Vec2 position) {
  if (id != pointer_) return;
  frameDelta_ += position - last_;
  last_ = position;
  moved_ = true;
  // Screen y grows downwards; dragging up looks up.
  value_ =
      Vec2(std::clamp(frameDelta_.x * scale_, -1.0f, 1.0f), std::clamp(-frameDelta_.y * scale_, -1.0f, 1.0f));
}

void SwipeAreaModel::PointerUp(int id) {
  if (id == pointer_) pointer_ = -1;
}

void SwipeAreaModel::Release() {
  pointer_ = -1;
  value_ = Vec2(0.0f);
  frameDelta_ = Vec2(0.0f);
  moved_ = false;
}

void SwipeAreaModel::Tick(float unscaledDelta) {
  // A frame with movement keeps its value for one frame; then it fades.
  if (!moved_) {
    const float k = decay_ > 1e-4f ? std::exp(-4.0f * std::max(unscaledDelta, 0.0f) / decay_) : 0.0f;
    value_ *= k;
    if (std::abs(value_.x) < 0.01f) value_.x = 0.0f;
    if (std::abs(value_.y) < 0.01f) value_.y = 0.0f;
  }
  moved_ = false;
  frameDelta_ = Vec2(0.0f);
}

float SwipeAreaModel::AxisValue(InputAxis axis) const {
  if (axis == xAxis) return value_.x;
  if (axis == yAxis) return value_.y;
  return 0.0f;
}

}  // namespace engine
