/*
 * Runs the fixed physics step of one scene and answers ray and ground queries against its shapes.
 * A step brings bodies and then colliders up to date with their entities, lets the library
 * simulate, writes the results back, and at the end turns contact changes into callbacks. Between
 * steps, AfterFixedSteps draws bodies part way between their last two recorded poses, and
 * LateUpdate drops that shift for a body that was moved since. Callbacks may destroy entities or
 * the world itself, so event delivery checks again before it goes on.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LibraryAllocations.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneService(scene) {
  // Comes before Impl is built, so that the blocks its library objects take are counted.
  LibraryAllocations::Install();
  impl_ = std::make_unique<Impl>(*this, "scene '" + scene.name() + "'");
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& c) {
  // A collider already in a world, this one or another, is left where it is; Remove likewise
  // ignores one that belongs elsewhere.
  if (!c.world_) impl_->AddCollider(c);
}
void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ == this) impl_->RemoveCollider(c);
}
void PhysicsWorld::Add(PhysicsBody& b) {
  if (!b.world_) impl_->AddBody(b);
}
void PhysicsWorld::Remove(PhysicsBody& b) {
  if (b.world_ == this) impl_->RemoveBody(b);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(bt::ToBt(g));
  // Library bodies carry a gravity of their own, so each live one is set as well; kinematic bodies
  // and those with gravity switched off get zero.
  for (auto& b : impl_->bodies) {
    const bool pulled = b->useGravity && !b->kinematic;
    b->rigid->setGravity(pulled ? bt::ToBt(g) : btVector3(0, 0, 0));
  }
}

void PhysicsWorld::FixedStep(float dt) {
  // Written as a negation so that a dt that is not a number is turned away along with zero and
  // negative ones.
  if (!(dt > 0.0f)) return;
  Impl& im = *impl_;
  // Keeps this step's number for the comparison with followedAt below, which happens after steps_
  // has moved on.
  const uint64_t step = steps_;
  for (size_t i = 0; i < im.bodies.size(); ++i) {
    if (im.followAt[i] > step) {
      im.KeepResting(*im.bodies[i]);
      continue;
    }
    // The sync returns the number of steps until the next follow. A body synced at step 10 that
    // returns 4 is due at step 14 and rests through 11, 12 and 13.
    im.followAt[i] = step + im.SyncBodyBeforeStep(*im.bodies[i], dt, step);
  }
  // Comes after the bodies, because it reads whether a collider's body is resting.
  for (size_t i = 0; i < im.colliders.size(); ++i) {
    ColliderProxy* p = im.colliders[i].get();
    // A solid of a resting body is looked at again when its body follows.
    if (p && !(p->solidChild && p->body->resting)) im.SyncColliderBeforeStep(*p);
  }
  // Exactly one library step of dt: the frame loop already runs fixed steps. Trigger
  // overlaps are recorded during it, contacts read after it.
  im.contacts.BeginStep();
  im.world.stepSimulation(dt, 0, dt);
  ++steps_;
  for (size_t i = 0; i < im.bodies.size(); ++i) {
    BodyProxy& b = *im.bodies[i];
    if (b.followedAt == step) {
      im.WriteBack(b);
      im.RestUntilDue(b);
    }
    // Resting bodies are recorded too: this reads the entity's pose, which game code may change
    // while the library body stays put.
    im.RecordStepPose(b);
  }
  im.GatherContacts();
  im.CountPairs();
  // Has to stay last: a callback may destroy this world, after which `im` must not be touched.
  im.DispatchEvents();
}

void PhysicsWorld::AfterFixedSteps(float fraction) {
  Impl& im = *impl_;
  for (size_t i = 0; i < im.bodies.size(); ++i) im.ShiftForDrawing(*im.bodies[i], fraction);
}

void PhysicsWorld::LateUpdate(float) {
  // Game code may have placed a body since (a respawn, a carry): draw that as it is.
  Impl& im = *impl_;
  for (size_t i = 0; i < im.bodies.size(); ++i) {
    BodyProxy& b = *im.bodies[i];
    Transform& t = *b.transform;
    if (b.stepsSeen > 0 && (t.position() != b.stepPosition[1] || t.rotation() != b.stepRotation[1])) {
      t.ClearDrawShift();
      // Two fresh steps must now be recorded before the body is drawn between poses again, so it
      // does not glide in from its old place.
      b.stepsSeen = 0;
    }
  }
}

// Index 1 is the newest pose, index 0 the one before. The first call after a reset still moves an
// outdated pose into index 0, but stepsSeen is then 1 and ShiftForDrawing waits for 2.
void PhysicsWorld::Impl::RecordStepPose(BodyProxy& b) {
  const Transform& t = *b.transform;
  b.stepPosition[0] = b.stepPosition[1];
  b.stepRotation[0] = b.stepRotation[1];
  b.stepPosition[1] = t.position();
  b.stepRotation[1] = t.rotation();
  if (b.stepsSeen < 2) ++b.stepsSeen;
}

// The transform keeps the newest pose and only the drawing is shifted back from it. Going from x =
// 2.0 to 2.4 at fraction 0.25, the body is drawn at 2.1, a shift of -0.3. A step longer than kJump
// is shown at its end point without blending.
void PhysicsWorld::Impl::ShiftForDrawing(BodyProxy& b, float fraction) {
  // Faster than anything runs: a placement, not motion.
  constexpr float kJump = 1.0f;
  Transform& t = *b.transform;
  const Vec3& from = b.stepPosition[0];
  const Vec3& to = b.stepPosition[1];
  const bool still = from == to && b.stepRotation[0] == b.stepRotation[1];
  if (b.stepsSeen < 2 || still || glm::length(to - from) > kJump || t.position() != to ||
      t.rotation() != b.stepRotation[1]) {
    t.ClearDrawShift();
    if (t.position() != to || t.rotation() != b.stepRotation[1]) b.stepsSeen = 0;
    return;
  }
  const Vec3 drawnAt = glm::mix(from, to, fraction);
  // Most bodies move without turning: their shift is a plain offset.
  if (b.stepRotation[0] == b.stepRotation[1]) {
    t.SetDrawShift(Quat(1, 0, 0, 0), drawnAt - to);
    return;
  }
  const Quat drawnRotation = glm::normalize(glm::slerp(b.stepRotation[0], b.stepRotation[1], fraction));
  // Undoes the newest rotation and then applies the drawn one. The offset below is chosen so that
  // turning `to` by the shift and adding the offset lands exactly on drawnAt.
  const Quat shift = drawnRotation * glm::inverse(b.stepRotation[1]);
  t.SetDrawShift(shift, drawnAt - shift * to);
}

// ---------------------------------------------------------------- contact callbacks

void PhysicsWorld::Impl::CountPairs() {
  overlaps = 0;
  touches = 0;
  for (const ContactPair& p : contacts.known()) {
    if (colliders[p.a]->trigger || colliders[p.b]->trigger) {
      ++overlaps;
    } else {
      ++touches;
    }
  }
}

// Works in two phases: all changes are first gathered and sorted, then delivered. No game code
// runs while the tracker's lists are being read.
void PhysicsWorld::Impl::DispatchEvents() {
  events.clear();
  auto add = [&](const ContactPair& p, bool began) {
    const ColliderProxy& a = *colliders[p.a];
    const ColliderProxy& b = *colliders[p.b];
    const bool trigger = a.trigger || b.trigger;
    if (!began && !trigger) return;  // solid contacts only report their start
    const EventKind kind = !began    ? EventKind::TriggerExit
                           : trigger ? EventKind::TriggerEnter
                                     : EventKind::CollisionEnter;
    const uint64_t oa = a.collider->creationOrder(), ob = b.collider->creationOrder();
    ContactPair ordered = p;
    // The tracker orders a pair by slot, which says nothing about age. If slot 2 holds the 9th
    // collider and slot 5 the 4th, the pair becomes 5, 2 with orders 4 and 9. Generations move
    // along, since PairLive is given the reordered pair.
    if (ob < oa) {
      std::swap(ordered.a, ordered.b);
      std::swap(ordered.genA, ordered.genB);
    }
    events.push_back({ordered, kind, std::min(oa, ob), std::max(oa, ob)});
  };
  for (const ContactPair& p : contacts.ended()) add(p, false);
  for (const ContactPair& p : contacts.began()) add(p, true);
  if (events.empty()) return;
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.firstOrder != y.firstOrder) return x.firstOrder < y.firstOrder;
    return x.secondOrder < y.secondOrder;
  });

  const std::shared_ptr<bool> worldAlive = alive;  // this world may go away in a callback
  for (size_t i = 0; i < events.size(); ++i) {
    // A copy, because `events` goes away with the world if a callback unloads the scene.
    const Event ev = events[i];
    // An earlier callback in this same step may have switched one of the colliders off.
    if (!PairLive(ev.pair)) continue;
    // Both sides, the first-created collider's first: its entity, then its body's.
    for (int side = 0; side < 2; ++side) {
      if (!*worldAlive || !PairLive(ev.pair)) break;
      ColliderProxy& self = *colliders[side == 0 ? ev.pair.a : ev.pair.b];
      ColliderProxy& other = *colliders[side == 0 ? ev.pair.b : ev.pair.a];
      Entity& selfEntity = self.collider->entity();
      Entity& otherEntity = other.collider->entity();
      // Looked up before the first delivery, since the collider's record may be gone after it.
      Entity* bodyEntity = self.body ? &self.body->body->entity() : nullptr;
      if (!Deliver(selfEntity, otherEntity, ev.kind, ev.pair, worldAlive)) break;
      // A body on the collider's own entity has already been told by the call above.
      if (bodyEntity && bodyEntity != &selfEntity) {
        if (!Deliver(*bodyEntity, otherEntity, ev.kind, ev.pair, worldAlive)) break;
      }
    }
    // Must come before the loop condition reads `events` again.
    if (!*worldAlive) return;
  }
}

// Calls the matching callback on the target's active components. False means the world, the pair
// or an entity is gone, and the caller then drops the rest of this event.
bool PhysicsWorld::Impl::Deliver(Entity& target, Entity& other, EventKind kind, const ContactPair& pair,
                                 const std::shared_ptr<bool>& worldAlive) {
  // Index loop, checked before every call: a callback may add components, destroy
  // either entity or unload the whole scene.
  for (size_t i = 0;; ++i) {
    if (!*worldAlive || !PairLive(pair) || target.IsDestroyed() || other.IsDestroyed()) return false;
    const auto& components = target.components();
    if (i >= components.size()) break;
    Component& c = *components[i];
    if (!c.isActiveAndEnabled()) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        c.OnTriggerEnter(other);
        break;
      case EventKind::TriggerExit:
        c.OnTriggerExit(other);
        break;
      case EventKind::CollisionEnter:
        c.OnCollisionEnter(other);
        break;
    }
  }
  return *worldAlive && PairLive(pair);
}

// ---------------------------------------------------------------- queries

namespace {

// Keeps the nearest acceptable hit along a ray. Filtering happens twice: needsCollision turns away
// whole library objects, and addSingleResult checks the collider that was really hit, since one
// body object can hold several.
class RayQuery : public btCollisionWorld::RayResultCallback {
 public:
  RayQuery(const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers, bool staticOnly)
      : from_(from), to_(to), mask_(layerMask), triggers_(triggers), staticOnly_(staticOnly) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
    if (!info) return false;
    if (staticOnly_ && info->moving) return false;
    if (info->trigger && !triggers_) return false;
    return (info->layer & mask_) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const auto* info = static_cast<const PhysicsObjectInfo*>(r.m_collisionObject->getUserPointer());
    ColliderProxy* hit = nullptr;
    if (info->collider) {
      hit = info->collider;
    } else if (info->body && !info->body->solids.empty()) {
      const BodyProxy& b = *info->body;
      int child = 0;
      // For a compound shape the library reports the child's number in m_triangleIndex, and that
      // number is used as the index into `solids`. Without shape info the child is unknown and the
      // hit is passed over.
      if (b.compound) child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      if (child >= 0 && child < static_cast<int>(b.solids.size())) hit = b.solids[static_cast<size_t>(child)];
    }
    // Returning the unchanged fraction discards this hit without shortening the ray, so something
    // behind it can still be found.
    if (!hit || (hit->layer & mask_) == 0 || (hit->trigger && !triggers_)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal_ = normalInWorldSpace ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit_ = hit;
    return r.m_hitFraction;
  }

  ColliderProxy* hit() const { return hit_; }
  const btVector3& normal() const { return normal_; }

 private:
  btVector3 from_, to_;
  uint32_t mask_;
  bool triggers_, staticOnly_;
  ColliderProxy* hit_ = nullptr;
  btVector3 normal_{0, 1, 0};
};

}  // namespace

// The direction may have any length above 1e-8. With direction (0, 0, 2) and maxDistance 10 the
// ray ends 10 units away, and a hit at fraction 0.3 gives distance 3. `hit` is written only on
// success.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) const {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0.0f) || !math::IsFinite(origin) || !std::isfinite(len) ||
      !std::isfinite(maxDistance))
    return false;
  const Vec3 end = origin + direction * (maxDistance / len);
  RayQuery q(bt::ToBt(origin), bt::ToBt(end), layerMask, hitTriggers, false);
  impl_->world.rayTest(bt::ToBt(origin), bt::ToBt(end), q);
  if (!q.hit()) return false;
  const float f = q.m_closestHitFraction;
  hit.point = origin + (end - origin) * f;
  hit.distance = maxDistance * f;
  const Vec3 n = bt::ToGlm(q.normal());
  // A normal too short to normalize is replaced by straight up.
  hit.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : Vec3(0, 1, 0);
  hit.collider = q.hit()->collider;
  hit.entity = &hit.collider->entity();
  return true;
}

// Drops a ray through the full height of the world's bounds and takes the topmost static, solid
// surface, so a roof counts before the floor below it. With bounds from 0 to 20 the ray runs from
// 21 to -1, and a hit at fraction 0.5 is height 10.
bool PhysicsWorld::GroundHeight(float x, float z, float& height, uint32_t layerMask) const {
  if (!std::isfinite(x) || !std::isfinite(z)) return false;
  btVector3 lo, hi;
  impl_->broadphase.getBroadphaseAabb(lo, hi);
  if (!(hi.y() >= lo.y())) return false;
  const btVector3 from(x, hi.y() + 1.0f, z), to(x, lo.y() - 1.0f, z);
  RayQuery q(from, to, layerMask, false, true);
  impl_->world.rayTest(from, to, q);
  if (!q.hit()) return false;
  height = from.y() + (to.y() - from.y()) * q.m_closestHitFraction;
  return true;
}

float PhysicsWorld::GroundHeightOr(float x, float z, float fallback) const {
  float h = fallback;
  return GroundHeight(x, z, h) ? h : fallback;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return impl_->colliderCount; }
int PhysicsWorld::overlapCount() const { return impl_->overlaps; }
int PhysicsWorld::contactCount() const { return impl_->touches; }

void PhysicsWorld::DebugDraw(PhysicsDebugDraw& out) const {
  // The sink is borrowed for this one call, so it is set before drawing is switched on and cleared
  // after it is switched off.
  impl_->bridge.SetSink(&out);
  impl_->bridge.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
  impl_->world.debugDrawWorld();
  impl_->bridge.setDebugMode(btIDebugDraw::DBG_NoDebug);
  impl_->bridge.SetSink(nullptr);
}

// One counter serves the whole process, so the number covers every physics world together.
uint64_t PhysicsWorld::libraryAllocations() { return LibraryAllocations::Count(); }

}  // namespace engine
