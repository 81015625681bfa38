// GroundReach: how near a convex shape comes to a heightfield's surface, for triggers
// that meet the ground. The library's general convex-against-triangles path finds
// penetration depths and contact points per triangle (and walks a cell more each way);
// a trigger needs only whether it touches, so this measures plain distances to exactly
// the triangles under the shape and stops at the first one it touches.
#pragma once

#include <LinearMath/btScalar.h>
#include <LinearMath/btTransform.h>

class btCollisionObject;
class btConvexShape;

namespace engine {

enum class GroundReach {
  Apart,     // farther than `near` from every triangle
  Near,      // within `near` of a triangle without touching it
  Touching,  // the shape (with its rounding margin) meets or sinks through a triangle
  Unknown,   // not a ground shape this can measure
};

// `shape` at the world placement `at` against the heightfield object `ground`.
GroundReach ReachGround(const btConvexShape& shape, const btTransform& at, const btCollisionObject& ground,
                        btScalar near);

}  // namespace engine
