// SphereCollider: a sphere of `radius` around `center`.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float sphereRadius, const Vec3& sphereCenter = Vec3(0.0f)) : radius(sphereRadius) {
    // `center` is inherited, so it is assigned here rather than in the initializer list.
    center = sphereCenter;
  }

  // Before scaling: CreateShape multiplies it by the entity's largest axis scale.
  float radius = 0.5f;

  void Fields(FieldList& f) override;

 protected:
  void ShapeParams(float (&out)[kMaxShapeParams]) const override;

 private:
  btCollisionShape* CreateShape(const Vec3& scale, std::shared_ptr<const void>& keepAlive) const override;
};

}  // namespace engine
