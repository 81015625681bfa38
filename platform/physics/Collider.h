// Collider: the base of every collision shape attached to an entity. A collider moves
// with the first live PhysicsBody on its entity or a parent (it becomes part of that
// body); without one it is static. Enabling it (or activating its entity) puts it into
// its scene's PhysicsWorld; disabling it takes it out at once and ends its overlaps
// silently, so switching it on again inside a volume reports a fresh enter.
//
// The settings are plain fields, read at every fixed step: a change made by game code
// or a script takes effect on the next step.
//
// Contacts: two colliders meet when each one's layer bits are in the other's mask,
// they do not belong to the same creature (the outermost PhysicsBody above them), and
// at least one of them moves with a body. Triggers never meet heightfield ground
// unless the heightfield asks for it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
struct ColliderProxy;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports OnTriggerEnter/Exit and pushes nothing.
  bool isTrigger = false;
  // Offset of the shape's centre in the entity's local space.
  Vec3 center{0.0f};
  uint32_t layer = PhysicsLayers::kDefault;
  uint32_t mask = PhysicsLayers::kAll;

  // The body this collider moves with; null while it is static or not in a world.
  PhysicsBody* attachedBody() const;
  // True while the collider is part of a physics world.
  bool inWorld() const { return proxy_ != nullptr; }
  // Creation order of colliders; contact callbacks go in this order.
  uint64_t creationOrder() const { return order_; }

  void Fields(FieldList& f) override;

  // Up to kMaxShapeParams numbers that describe the shape; the world rebuilds the
  // shape when they change.
  static constexpr int kMaxShapeParams = 6;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual void ShapeParams(float (&out)[kMaxShapeParams]) const = 0;

 private:
  friend class PhysicsWorld;
  friend struct ColliderProxy;

  // A new library shape for the given world scale. `keepAlive` receives anything the
  // shape points into (height samples) that must outlive it.
  virtual btCollisionShape* CreateShape(const Vec3& scale, std::shared_ptr<const void>& keepAlive) const = 0;
  // Where the shape's own origin sits in the entity's local space (before scale).
  virtual Vec3 ShapeOrigin() const { return center; }
  // Heightfield ground keeps triggers out unless asked; other shapes meet everything.
  virtual bool keepsTriggersOut() const { return false; }

  uint64_t order_;
  PhysicsWorld* world_ = nullptr;
  ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
