// BoxCollider: an oriented box of `size` (full edge lengths) around `center`.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& boxSize, const Vec3& boxCenter = Vec3(0.0f)) : size(boxSize) {
    center = boxCenter;
  }

  Vec3 size{1.0f};

  void Fields(FieldList& f) override;

 protected:
  void ShapeParams(float (&out)[kMaxShapeParams]) const override;

 private:
  btCollisionShape* CreateShape(const Vec3& scale, std::shared_ptr<const void>& keepAlive) const override;
};

}  // namespace engine
