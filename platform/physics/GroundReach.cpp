/*
 * Measures how near a convex shape comes to the triangles of a GroundShape beneath it. The shape's
 * placement is brought into the field's local space, and its padded box picks the triangles worth
 * a distance test.
 */
#include "platform/physics/GroundReach.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/physics/GroundShape.h"

namespace engine {

GroundReach ReachGround(const btConvexShape& shape, const btTransform& at, const btCollisionObject& ground,
                        btScalar near) {
  const auto* field = dynamic_cast<const GroundShape*>(ground.getCollisionShape());
  if (!field) return GroundReach::Unknown;
  // In the field's own space, where its triangles are.
  const btTransform local = ground.getWorldTransform().inverseTimes(at);
  btVector3 lo, hi;
  shape.getAabb(local, lo, hi);
  const btVector3 pad(near, near, near);
  lo -= pad;
  hi += pad;
  const btScalar margin = shape.getMargin();
  const btTransform identity = btTransform::getIdentity();
  GroundReach reach = GroundReach::Apart;
  field->ForEachTriangle(lo, hi, [&](const btVector3* t, const btVector3&, const btVector3&, bool) {
    // The visit cannot be broken off from here, so the triangles left after a touch are skipped
    // one by one.
    if (reach == GroundReach::Touching) return;
    // ForEachTriangle picks cells by x and z alone, so height is checked here.
    const btScalar top = std::max({t[0].y(), t[1].y(), t[2].y()});
    const btScalar bottom = std::min({t[0].y(), t[1].y(), t[2].y()});
    if (top < lo.y() || bottom > hi.y()) return;
    btTriangleShape triangle(t[0], t[1], t[2]);
    triangle.setMargin(0);  // ground triangles are thin, as in the library's own path
    btGjkEpaSolver2::sResults r;
    btVector3 guess = local.getOrigin() - (t[0] + t[1] + t[2]) / 3;
    // With both centres in one place the guess has no direction, so it points up instead.
    if (guess.fuzzyZero()) guess.setValue(0, 1, 0);
    // No distance: the shape's core reaches through the triangle.
    if (!btGjkEpaSolver2::Distance(&shape, local, &triangle, identity, guess, r)) {
      reach = GroundReach::Touching;
      return;
    }
    // The distance is between the bare cores. At distance 0.05 with margin 0.04 the gap is 0.01:
    // Near if `near` is 0.02.
    const btScalar gap = r.distance - margin;
    if (gap <= 0) {
      reach = GroundReach::Touching;
    } else if (gap < near) {
      reach = GroundReach::Near;
    }
  });
  return reach;
}

}  // namespace engine
