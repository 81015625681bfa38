/*
 * Turns a view-projection matrix into six inward-facing planes, scaled so that a point's dot
 * product with the normal plus w is its signed distance, and rejects a sphere or box once it lies
 * wholly outside one of them.
 */
#include "platform/camera/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (auto& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::SphereVisible(const Vec3& c, float r) const {
  for (const auto& p : planes_) {
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

bool Frustum::BoxVisible(const Vec3& mn, const Vec3& mx) const {
  for (const auto& p : planes_) {
    // The corner furthest along the plane's normal; if even that one is outside, the whole box is.
    const Vec3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
    if (glm::dot(Vec3(p), v) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
