/*
 * Turns the box's size and the given scale into a Bullet box shape, mending edges that are too
 * thin or not finite and logging a warning when it does.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"

namespace engine {

void BoxCollider::Fields(FieldList& f) {
  Collider::Fields(f);
  f.Add("size", size);
}

void BoxCollider::ShapeParams(float (&out)[kMaxShapeParams]) const {
  out[0] = size.x;
  out[1] = size.y;
  out[2] = size.z;
}

btCollisionShape* BoxCollider::CreateShape(const Vec3& scale,
                                           std::shared_ptr<const void>& /*keepAlive*/) const {
  // Half of the 1 cm edge that the warning names.
  constexpr float kThinnest = 0.005f;
  // Bullet takes half edges, and abs() lets a mirrored scale through: size 2 at scale -1.5 gives
  // 1.5.
  Vec3 half = glm::abs(size * scale) * 0.5f;
  // Written as a negated >= because a NaN fails each comparison and so lands here too.
  if (!(half.x >= kThinnest && half.y >= kThinnest && half.z >= kThinnest) ||
      !std::isfinite(half.x + half.y + half.z)) {
    Log::Warning("physics: " + entity().Path() + " " + TypeName() + ".size (" + std::to_string(size.x) +
                 ", " + std::to_string(size.y) + ", " + std::to_string(size.z) +
                 ") has an edge of 0 or less; using 1 cm");
    // Only the bad axes change; the others keep their length.
    for (int i = 0; i < 3; ++i) half[i] = std::isfinite(half[i]) ? std::max(half[i], kThinnest) : kThinnest;
  }
  auto* shape = new btBoxShape(bt::ToBt(half));
  // The margin sits inside the box; keep it from eating a thin one.
  shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  return shape;
}

}  // namespace engine
