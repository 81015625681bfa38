// BodyProxy: the physics world's record of one live PhysicsBody: the library rigid
// body, the solid colliders fused into its shape, the triggers that follow it, and the
// settings and placement it was last given.
#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsObjectInfo.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class PhysicsBody;
class Transform;
struct ColliderProxy;

struct BodyProxy {
  PhysicsBody* body = nullptr;
  // Its entity's, for the passes over every body each step and frame (one hop fewer).
  Transform* transform = nullptr;
  size_t index = 0;  // in the world's body list

  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;  // when several solids make the shape
  std::unique_ptr<btCollisionShape> point;    // when no solid does
  std::vector<ColliderProxy*> solids;         // in compound child order
  std::vector<ColliderProxy*> triggers;
  // The rigid body's origin in the entity's space: the one solid's placement, or
  // identity for a compound.
  btTransform offset = btTransform::getIdentity();
  bool inWorld = false;

  // Settings as applied.
  float mass = -1.0f;
  bool useGravity = true;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  float dragStep = 0.0f;
  bool kinematic = false;
  bool freezeRotation = false;
  bool warnedMass = false;

  PhysicsObjectInfo info;
  uint64_t chain = 0;
  // The entity placement after the last write-back, to notice moves by game code.
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1, 0, 0, 0};
  bool hasChildOffsets = false;  // some solid sits on a child entity
  // The step it last followed its entity at, and whether it rests until its next one.
  uint64_t followedAt = 0;
  bool resting = false;
  // The entity placement at the end of the last two fixed steps ([1] the latest), for
  // drawing between them.
  Vec3 stepPosition[2]{Vec3(0.0f), Vec3(0.0f)};
  Quat stepRotation[2]{Quat(1, 0, 0, 0), Quat(1, 0, 0, 0)};
  int stepsSeen = 0;
};

}  // namespace engine
