#include "platform/overlay/DebugLineBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DebugLineBatch::Clear() {
  vertices_.clear();
  offered_ = culled_ = dropped_ = 0;
}

void DebugLineBatch::SetReach(const Vec3& centre, float radius) {
  centre_ = centre;
  radiusSquared_ = radius > 0.0f ? radius * radius : 0.0f;
}

bool DebugLineBatch::InReach(const Vec3& a, const Vec3& b) const {
  if (radiusSquared_ <= 0.0f) return true;
  // Most lines of a large world are far off to one side: a box test turns them away.
  const float r = std::sqrt(radiusSquared_);
  if (std::min(a.x, b.x) > centre_.x + r || std::max(a.x, b.x) < centre_.x - r ||
      std::min(a.z, b.z) > centre_.z + r || std::max(a.z, b.z) < centre_.z - r)
    return false;
  // Distance from the centre to the segment, so a long edge passing by is kept.
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(centre_ - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const Vec3 d = a + ab * t - centre_;
  return glm::dot(d, d) <= radiusSquared_;
}

void DebugLineBatch::Add(const Vec3& from, const Vec3& to, const Vec3& color) {
  ++offered_;
  if (!InReach(from, to)) {
    ++culled_;
    return;
  }
  if (vertices_.size() / 2 >= maxLines_) {
    ++dropped_;
    return;
  }
  vertices_.push_back({from, color});
  vertices_.push_back({to, color});
}

void DebugLineBatch::Cross(const Vec3& at, float size, const Vec3& color) {
  const float h = size * 0.5f;
  Add(at - Vec3(h, 0, 0), at + Vec3(h, 0, 0), color);
  Add(at - Vec3(0, h, 0), at + Vec3(0, h, 0), color);
  Add(at - Vec3(0, 0, h), at + Vec3(0, 0, h), color);
}

}  // namespace engine
