// CapsuleCollider: an upright capsule (axis along the entity's Y) of `radius` and total
// `height` (caps included) around `center`. A creature's body shape.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float capsuleRadius, float capsuleHeight, const Vec3& capsuleCenter = Vec3(0.0f))
      : radius(capsuleRadius), height(capsuleHeight) {
    center = capsuleCenter;
  }

  float radius = 0.5f;
  float height = 2.0f;  // never below 2 * radius (a shorter one is a sphere)

  void Fields(FieldList& f) override;

 protected:
  void ShapeParams(float (&out)[kMaxShapeParams]) const override;

 private:
  btCollisionShape* CreateShape(const Vec3& scale, std::shared_ptr<const void>& keepAlive) const override;
};

}  // namespace engine
