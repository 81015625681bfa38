// Frustum: the six planes of a view-projection, for sphere and box tests.
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProj);
  bool SphereVisible(const Vec3& centre, float radius) const;
  bool BoxVisible(const Vec3& min, const Vec3& max) const;

 private:
  Vec4 planes_[6];
};

}  // namespace engine
