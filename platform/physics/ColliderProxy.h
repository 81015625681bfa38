// ColliderProxy: the physics world's record of one live collider: its library shape,
// what the shape was built from, and where it sits (a solid part of a body, a trigger
// following a body, or a static object of its own).
#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsObjectInfo.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  uint32_t id = 0;          // slot in the world's table
  uint32_t generation = 0;  // changes whenever the slot is (re)filled

  // What the shape was built from.
  float params[Collider::kMaxShapeParams] = {};
  Vec3 scale{1.0f};
  Vec3 center{0.0f};
  bool trigger = false;
  uint32_t layer = 0;
  uint32_t mask = 0;

  std::unique_ptr<btCollisionShape> shape;              // null when the data gave no shape
  std::shared_ptr<const void> keepAlive;                // what the shape points into
  btTransform shapeLocal = btTransform::getIdentity();  // shape in the entity's space

  BodyProxy* body = nullptr;                  // the body it moves with
  bool solidChild = false;                    // part of the body's shape (else it has its own object)
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders, triggers

  PhysicsObjectInfo info;
  uint64_t chain = 0;       // signature of the parent chain, to notice reparenting
  Vec3 lastPosition{0.0f};  // placement the own object was last put at
  Quat lastRotation{1, 0, 0, 0};
  btTransform childLocal = btTransform::getIdentity();  // in the body's shape
};

}  // namespace engine
