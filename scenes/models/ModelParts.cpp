/*
 * Turns colour, size and placement into MeshRenderer components on a bone. Segment derives length,
 * centre and rotation from two end points, the rotation through FromUp.
 */
#include "scenes/models/ModelParts.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace scenes::models {

Quat FromUp(const Vec3& direction) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 to = direction / len;
  const Vec3 up = engine::math::Up();
  const float d = glm::dot(up, to);
  // Directions almost along the Y axis are handled apart because the cross product below shrinks
  // to zero and gives no axis; straight down turns about Right instead.
  if (d > 0.9999f) return Quat(1, 0, 0, 0);
  if (d < -0.9999f) return engine::math::AngleAxis(180.0f, engine::math::Right());
  // For +X the dot is 0, so this turns 90 degrees about -Z.
  return engine::math::AngleAxis(std::acos(d) * engine::math::kRad2Deg, glm::cross(up, to));
}

MeshRenderer& Part(Entity& bone, PrimitiveShape shape, const Vec3& color, const Vec3& size,
                   const Vec3& offset, const Vec3& eulerDegrees) {
  return bone.AddComponent<MeshRenderer>(shape, color, size, offset, engine::math::FromEuler(eulerDegrees));
}

MeshRenderer& Segment(Entity& bone, PrimitiveShape shape, const Vec3& color, const Vec3& from, const Vec3& to,
                      float thickX, float thickZ) {
  const Vec3 d = to - from;
  return bone.AddComponent<MeshRenderer>(shape, color, Vec3(thickX, glm::length(d), thickZ),
                                         (from + to) * 0.5f, FromUp(d));
}

}  // namespace scenes::models
