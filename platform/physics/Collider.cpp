/*
 * Ties a collider's life to its scene's PhysicsWorld: enabling it adds it there, while disabling
 * or destroying it removes it from whichever world its back pointer names, if there is one.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
uint64_t gNextColliderOrder = 0;  // main thread only, like all components
}

// Counts from 1 and does not reuse a number.
Collider::Collider() : order_(++gNextColliderOrder) {}

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

PhysicsBody* Collider::attachedBody() const { return proxy_ && proxy_->body ? proxy_->body->body : nullptr; }

void Collider::OnEnable() { scene().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::Fields(FieldList& f) {
  f.Add("isTrigger", isTrigger);
  f.Add("center", center);
}

}  // namespace engine
