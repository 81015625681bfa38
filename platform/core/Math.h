// Math helpers on GLM. The world is Y-up; an entity's forward is +Z and its right +X;
// a positive turn about Y turns forward towards right. Euler angles are degrees and
// are applied Z, then X, then Y (yaw last), the convention of character tools.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat FromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation that turns +Z to `forward` with +Y as near `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
Quat AngleAxis(float degrees, const Vec3& axis);
Quat Slerp(const Quat& a, const Quat& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Lerp(float a, float b, float t);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);
// Angle in degrees between two directions.
float Angle(const Vec3& a, const Vec3& b);
float DeltaAngle(float current, float target);
// Every component a number (no NaN, no infinity).
bool IsFinite(const Vec3& v);
bool IsFinite(const Quat& q);

}  // namespace math
}  // namespace engine
