/*
 * Turns radius and height into a Bullet capsule along Y, replacing values that would make no
 * usable shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace engine {

void CapsuleCollider::Fields(FieldList& f) {
  Collider::Fields(f);
  f.Add("radius", radius);
  f.Add("height", height);
}

void CapsuleCollider::ShapeParams(float (&out)[kMaxShapeParams]) const {
  out[0] = radius;
  out[1] = height;
}

btCollisionShape* CapsuleCollider::CreateShape(const Vec3& scale,
                                               std::shared_ptr<const void>& /*keepAlive*/) const {
  // A capsule has one radius, so the larger of the X and Z scales decides it.
  float r = radius * std::max(scale.x, scale.z);
  // This height runs from tip to tip: height 2 with radius 0.5 leaves 1 between the cap centres,
  // and anything up to 2r leaves 0, a sphere.
  float h = height * scale.y;
  // The negated test catches NaN as well.
  if (!(r >= 0.005f) || !std::isfinite(r)) {
    Log::Warning("physics: " + entity().Path() + " CapsuleCollider.radius " + std::to_string(radius) +
                 " is 0 or less; using 1 cm");
    r = 0.005f;
  }
  if (!std::isfinite(h)) h = 2.0f * r;
  // The library's height is the distance between the two cap centres.
  return new btCapsuleShape(r, std::max(0.0f, h - 2.0f * r));
}

}  // namespace engine
