/*
 * Builds, combines and takes apart rotations, and offers clamped blending, stepping and angle
 * helpers. Angles go in and out in degrees and are turned into radians only around the
 * trigonometric calls. The functions keep no state, and several return a fixed result for
 * degenerate input rather than dividing by a near-zero length.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat FromEuler(const Vec3& d) {
  // Yaw * pitch * roll. Most turns (a bone's swing, a heading) are about one axis; a
  // zero angle is an identity factor and is skipped, with the same result.
  Quat q(1, 0, 0, 0);
  bool any = false;
  auto turn = [&](float degrees, const Vec3& axis) {
    if (degrees == 0.0f) return;
    const Quat r = glm::angleAxis(degrees * kDeg2Rad, axis);
    q = any ? q * r : r;
    any = true;
  };
  // The order matters: the product is Y * X * Z, so a vector is rolled first and yawed last, which
  // is the order ToEuler takes apart.
  turn(d.y, Vec3(0, 1, 0));
  turn(d.x, Vec3(1, 0, 0));
  turn(d.z, Vec3(0, 0, 1));
  return q;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign, so -90 becomes 270.
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 itself, which is outside the range; values this
  // close snap to 0.
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}

Vec3 ToEuler(const Quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the matrix is Ry * Rx * Rz.
  const float m12 = m[2][1];
  // Rounding can push the entry slightly past 1, where asin would give NaN.
  float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::abs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With pitch near 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart. Roll is set to 0 and yaw takes the whole turn: (90, 30, 10) comes back as (90,
    // 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  // When `up` is parallel to forward the cross product vanishes, so another reference axis is
  // used. Forward (0, 1, 0) with the default up gives x = (-1, 0, 0).
  if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, 1) == z ? Vec3(1, 0, 0) : Vec3(0, 0, 1), z);
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

float Angle(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.0f;
  // Clamped because rounding may take the cosine of parallel vectors just past 1, and acos would
  // return NaN.
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

// The shorter signed turn, in [-180, 180]: from 350 to 10 the remainder is -340, which becomes 20.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::math
