/*
 * Ties a rigid body's life to its scene's PhysicsWorld, adding it on enable and removing it on
 * disable or destruction, and names the settings that can be reached as fields.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

PhysicsBody::~PhysicsBody() {
  if (world_) world_->Remove(*this);
}

void PhysicsBody::OnEnable() { scene().Service<PhysicsWorld>().Add(*this); }

void PhysicsBody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void PhysicsBody::Fields(FieldList& f) {
  f.Add("mass", mass);
  f.Add("useGravity", useGravity);
  f.Add("drag", drag);
  f.Add("angularDrag", angularDrag);
  f.Add("isKinematic", isKinematic);
  f.Add("freezeRotation", freezeRotation);
  f.Add("velocity", velocity_);
}

}  // namespace engine
