/*
 * Turns a sphere collider's radius into a Bullet shape, and exposes that radius as a field and as
 * a shape parameter.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace engine {

void SphereCollider::Fields(FieldList& f) {
  Collider::Fields(f);
  f.Add("radius", radius);
}

void SphereCollider::ShapeParams(float (&out)[kMaxShapeParams]) const { out[0] = radius; }

btCollisionShape* SphereCollider::CreateShape(const Vec3& scale,
                                              std::shared_ptr<const void>& /*keepAlive*/) const {
  // A sphere has one radius, so the largest axis scale wins: 0.5 under scale (1, 2, 1) becomes
  // 1.0.
  float r = radius * std::max({scale.x, scale.y, scale.z});
  // Written as a negated comparison so that NaN also fails it.
  if (!(r >= 0.005f) || !std::isfinite(r)) {
    Log::Warning("physics: " + entity().Path() + " SphereCollider.radius " + std::to_string(radius) +
                 " is 0 or less; using 1 cm");
    r = 0.005f;
  }
  return new btSphereShape(r);
}

}  // namespace engine
