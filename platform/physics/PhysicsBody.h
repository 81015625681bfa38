// PhysicsBody: makes an entity a rigid body. Its colliders are the live colliders on
// the entity and on its children (down to any child with a body of its own); with
// none it still moves, as a point mass.
//
// Each fixed step the body first follows any move game code made to the entity's
// transform (position or rotation, including teleports), then the world steps, then
// the entity takes the body's new placement. The settings are plain fields read at
// every step, so scripts and game code may write them directly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

class PhysicsBody : public Component {
 public:
  PhysicsBody() = default;
  ~PhysicsBody() override;

  float mass = 1.0f;  // kilograms; must be above 0
  bool useGravity = true;
  float drag = 0.0f;          // each step the velocity is divided by (1 + drag * dt)
  float angularDrag = 0.05f;  // the same for spin
  // Moved only through its transform (by game code or a navigation agent); it pushes
  // others and reports contacts but nothing pushes it.
  bool isKinematic = false;
  // No spin from contacts; the entity's rotation is whatever game code sets.
  bool freezeRotation = false;
  // Kinematic bodies only: the body follows its entity every this many fixed steps
  // (1: every step) and rests where it was last put in between, skipped by the step,
  // its overlaps kept. For things far from anyone, whose contacts may lag that long; a
  // change counts from the body's next follow.
  int followInterval = 1;

  // World-space velocity in metres per second, as of the last step or SetVelocity.
  const Vec3& velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v) { velocity_ = v; }
  // Radians per second about each world axis.
  const Vec3& angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
  // A force in newtons acting through the centre for the whole of the next fixed step
  // (an acceleration of force / mass). Forces added before one step add up.
  void AddForce(const Vec3& force) { pendingForce_ += force; }
  const Vec3& pendingForce() const { return pendingForce_; }

  // True while the body is part of a physics world.
  bool inWorld() const { return proxy_ != nullptr; }

  // "mass", "useGravity", "drag", "angularDrag", "isKinematic", "freezeRotation",
  // "velocity".
  void Fields(FieldList& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct BodyProxy;

  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  Vec3 pendingForce_{0.0f};
  PhysicsWorld* world_ = nullptr;
  BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
