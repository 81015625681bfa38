// The physics world's bookkeeping: which body each collider belongs to, building and
// rebuilding library shapes and bodies, and keeping them in step with the transforms.
//
// [Index]
//   set-up and teardown
//   colliders: add, remove, resolve, attach, detach
//   bodies: add, remove, rebuild
//   before and after the library step
//   gathering contacts
#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundReach.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {

// ---------------------------------------------------------------- set-up and teardown

namespace {

bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
  const auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
  if (!pa || !pb) return true;
  return Meet(pa->info, pb->info);
}

btDefaultCollisionConstructionInfo PoolSizes() {
  // Large enough for a level full of animals, so new pairs come from the pools and a
  // steady step never reaches the heap. Whole levels and free roam keep under ten pairs
  // alive at once; every pool entry is touched up front and stays resident (16,384 of
  // each were 17.5 MiB), so the pools hold a wide margin, not a worst case (beyond it
  // Bullet takes pairs from the heap).
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 2048;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
  return info;
}

// The per-step damping factor that makes v <- v / (1 + drag * dt) each step.
float DampingFor(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
  const double keep = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
  return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

const PhysicsObjectInfo* InfoOf(const btCollisionObject* o) {
  return static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
}

// Triggers need only whether they overlap, so their pairs skip contact points.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
    if (static_cast<WorldDispatcher&>(dispatcher).owner.TestTriggerPair(*a, *b)) return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Whether two convex shapes overlap: the distance between their cores (without the
// rounding margins) against the margins, or the cores interpenetrate.
bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (guess.fuzzyZero()) guess.setValue(0, 1, 0);
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return true;  // cores meet
  return r.distance < a.getMargin() + b.getMargin();
}

bool IsGround(const btCollisionObject& o) {
  return o.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

bool AllConvex(const btCollisionObject& o) {
  const btCollisionShape* s = o.getCollisionShape();
  if (!s->isCompound()) return s->isConvex();
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i) {
    if (!c->getChildShape(i)->isConvex()) return false;
  }
  return true;
}

// Calls f(collider, shape, world transform) for each collider a convex object stands
// for: itself, the one solid of a body, or each part of a compound.
template <class F>
void ForEachPart(const btCollisionObject& o, F&& f) {
  const PhysicsObjectInfo* info = InfoOf(&o);
  if (!info) return;
  if (info->collider) {
    f(*info->collider, static_cast<const btConvexShape&>(*o.getCollisionShape()), o.getWorldTransform());
    return;
  }
  const BodyProxy& b = *info->body;
  if (b.compound) {
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
      f(*b.solids[static_cast<size_t>(i)], static_cast<const btConvexShape&>(*b.compound->getChildShape(i)),
        o.getWorldTransform() * b.compound->getChildTransform(i));
    }
  } else if (!b.solids.empty()) {
    f(*b.solids[0], static_cast<const btConvexShape&>(*o.getCollisionShape()), o.getWorldTransform());
  }
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const auto* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  return a && b && Meet(*a, *b);
}

uint64_t ParentChainSignature(const Entity& e) {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* t = e.transform().parent(); t; t = t->parent()) {
    h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
    h *= 1099511628211ull;
  }
  return h;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o, const std::string& context)
    : owner(o),
      configuration(PoolSizes()),
      dispatcher(&configuration, *this),
      world(&dispatcher, &broadphase, &solver, &configuration),
      bridge(context) {
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  RoundOnHeightfieldAlgorithm::Register(dispatcher, roundOnGround, groundUnderRound);
  dispatcher.setNearCallback(&NearCallback);
  // Leaves stretched along their motion: a walking creature re-sorts its leaf about
  // once a second instead of every step.
  broadphase.setVelocityPrediction(1.0f);
  // Creatures need no spin integration and no swept bounds at walking speeds.
  world.getDispatchInfo().m_useContinuous = false;
  world.getSolverInfo().m_numIterations = 6;
  world.getSimulationIslandManager()->setSplitIslands(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setDebugDrawer(&bridge);
  // Static objects only need new bounds when moved, and we tell the world then.
  world.setForceUpdateAllAabbs(false);
  world.setGravity(bt::ToBt(o.gravity()));
  contacts.Reserve(4096);
  events.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
  *alive = false;
  // Entities kept across scene loads have moved to another scene: their bodies and
  // colliders carry on in that scene's world.
  std::vector<PhysicsBody*> movedBodies;
  std::vector<Collider*> movedColliders;
  Scene& mine = owner.scene();
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->rigid.get());
    b->body->world_ = nullptr;
    b->body->proxy_ = nullptr;
    if (&b->body->scene() != &mine && b->body->isActiveAndEnabled()) movedBodies.push_back(b->body);
  }
  for (auto& p : colliders) {
    if (!p) continue;
    if (p->object) world.removeCollisionObject(p->object.get());
    p->collider->world_ = nullptr;
    p->collider->proxy_ = nullptr;
    if (&p->collider->scene() != &mine && p->collider->isActiveAndEnabled())
      movedColliders.push_back(p->collider);
  }
  bodies.clear();
  followAt.clear();
  colliders.clear();
  for (PhysicsBody* b : movedBodies) b->scene().Service<PhysicsWorld>().Add(*b);
  for (Collider* c : movedColliders) c->scene().Service<PhysicsWorld>().Add(*c);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(colliders.size());
    colliders.emplace_back();
    generations.push_back(0);
  }
  colliders[slot] = std::make_unique<ColliderProxy>();
  ColliderProxy& p = *colliders[slot];
  p.collider = &c;
  p.id = slot;
  p.generation = ++generations[slot];
  p.info.collider = &p;
  c.world_ = &owner;
  c.proxy_ = &p;
  ++colliderCount;
  BuildShape(p);
  Resolve(p);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  Detach(*p);
  c.proxy_ = nullptr;
  c.world_ = nullptr;
  const uint32_t slot = p->id;
  ++generations[slot];  // every pair it was in is now stale: no exit callbacks
  colliders[slot].reset();
  freeSlots.push_back(slot);
  --colliderCount;
}

BodyProxy* PhysicsWorld::Impl::OwnerBodyOf(const Entity& e) const {
  for (const Entity* x = &e; x; x = x->parent()) {
    if (PhysicsBody* b = x->GetComponent<PhysicsBody>(); b && b->proxy_ && b->world_ == &owner)
      return b->proxy_;
  }
  return nullptr;
}

uint64_t PhysicsWorld::Impl::GroupOf(const Entity& e) const {
  uint64_t group = 0;
  for (const Entity* x = &e; x; x = x->parent()) {
    if (PhysicsBody* b = x->GetComponent<PhysicsBody>(); b && b->proxy_ && b->world_ == &owner)
      group = x->serial();
  }
  return group;
}

void PhysicsWorld::Impl::Resolve(ColliderProxy& p) {
  const Entity& e = p.collider->entity();
  p.chain = ParentChainSignature(e);
  BodyProxy* body = OwnerBodyOf(e);
  const uint64_t group = GroupOf(e);
  const bool placed = p.object || p.solidChild;
  if (body != p.body || !placed) {
    Detach(p);
    p.info.group = group;
    Attach(p, body);
  } else if (group != p.info.group) {
    p.info.group = group;
    if (p.object) ReaddObject(*p.object);
  }
}

void PhysicsWorld::Impl::Attach(ColliderProxy& p, BodyProxy* body) {
  p.body = body;
  p.info.moving = body != nullptr;
  p.info.dynamic = body && !body->kinematic;
  if (!p.shape) return;  // bad data: the collider stays out of the world
  if (body && !p.trigger) {
    p.solidChild = true;
    body->solids.push_back(&p);
    RebuildBody(*body);
  } else {
    if (body) body->triggers.push_back(&p);
    MakeOwnObject(p);
  }
}

void PhysicsWorld::Impl::Detach(ColliderProxy& p) {
  if (p.object) {
    world.removeCollisionObject(p.object.get());
    p.object.reset();
  }
  if (p.body) {
    auto& list = p.solidChild ? p.body->solids : p.body->triggers;
    list.erase(std::remove(list.begin(), list.end(), &p), list.end());
    if (p.solidChild) RebuildBody(*p.body);
  }
  p.body = nullptr;
  p.solidChild = false;
  p.info.moving = false;
  p.info.dynamic = false;
}

void PhysicsWorld::Impl::BuildShape(ColliderProxy& p) {
  Collider& c = *p.collider;
  c.ShapeParams(p.params);
  p.center = c.center;
  p.trigger = c.isTrigger;
  p.layer = c.layer;
  p.mask = c.mask;
  Vec3 s = glm::abs(c.transform().lossyScale());
  if (!math::IsFinite(s)) s = Vec3(1.0f);
  p.scale = s;
  p.shape.reset();
  p.keepAlive.reset();
  p.shape.reset(c.CreateShape(s, p.keepAlive));
  if (p.shape) p.shape->setUserPointer(&p);
  Vec3 origin = c.ShapeOrigin() * s;
  if (!math::IsFinite(origin)) {
    Log::Warning("physics: " + c.entity().Path() + " " + c.TypeName() + ".center is not a number; using 0");
    origin = Vec3(0.0f);
  }
  p.shapeLocal = btTransform(btQuaternion::getIdentity(), bt::ToBt(origin));
  p.info.layer = p.layer;
  p.info.mask = p.mask;
  p.info.trigger = p.trigger;
  p.info.keepsTriggersOut = c.keepsTriggersOut();
}

void PhysicsWorld::Impl::MakeOwnObject(ColliderProxy& p) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  int flags = 0;
  if (p.body) {
    // A trigger riding on a body: moved by us each step, never simulated.
    flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->forceActivationState(ISLAND_SLEEPING);
  }
  o->setCollisionFlags(flags);
  const Transform& t = p.collider->transform();
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  if (!math::IsFinite(pos) || !math::IsFinite(rot)) {
    pos = Vec3(0.0f);
    rot = Quat(1, 0, 0, 0);
  }
  o->setWorldTransform(bt::ToBt(pos, rot) * p.shapeLocal);
  o->setUserPointer(&p.info);
  p.lastPosition = pos;
  p.lastRotation = rot;
  p.object = std::move(o);
  world.addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::ReaddObject(btCollisionObject& o) {
  // The library asks the pair filter only about new pairs; taking the object out and
  // back in makes it ask again.
  if (auto* rigid = btRigidBody::upcast(&o)) {
    world.removeRigidBody(rigid);
    world.addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    world.removeCollisionObject(&o);
    world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

void PhysicsWorld::Impl::ResolveSubtree(Entity& root) {
  for (const auto& comp : root.components()) {
    if (comp->IsDestroyed()) continue;
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->proxy_ && c->world_ == &owner)
      Resolve(*c->proxy_);
    if (auto* b = dynamic_cast<PhysicsBody*>(comp.get()); b && b->proxy_ && b->world_ == &owner) {
      BodyProxy& bp = *b->proxy_;
      const uint64_t group = GroupOf(root);
      bp.chain = ParentChainSignature(root);
      if (group != bp.info.group) {
        bp.info.group = group;
        for (ColliderProxy* s : bp.solids) s->info.group = group;
        if (bp.inWorld) ReaddObject(*bp.rigid);
      }
    }
  }
  for (Transform* child : root.transform().children()) ResolveSubtree(child->entity());
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::AddBody(PhysicsBody& pb) {
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.body = &pb;
  b.transform = &pb.entity().transform();
  b.index = bodies.size();
  b.point = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.point.get());
  b.rigid = std::make_unique<btRigidBody>(info);
  b.rigid->setUserPointer(&b.info);
  b.info.body = &b;
  b.info.moving = true;
  bodies.push_back(std::move(owned));
  followAt.push_back(0);
  pb.world_ = &owner;
  pb.proxy_ = &b;
  Entity& e = pb.entity();
  b.chain = ParentChainSignature(e);
  b.info.group = GroupOf(e);
  RebuildBody(b);
  // Colliders below may now ride on this body, and bodies below now belong to it.
  ResolveSubtree(e);
}

void PhysicsWorld::Impl::RemoveBody(PhysicsBody& pb) {
  BodyProxy* bp = pb.proxy_;
  if (!bp) return;
  BodyProxy& b = *bp;
  if (b.inWorld) world.removeRigidBody(b.rigid.get());
  b.inWorld = false;
  pb.entity().transform().ClearDrawShift();
  pb.proxy_ = nullptr;
  pb.world_ = nullptr;
  std::vector<ColliderProxy*> members;
  members.reserve(b.solids.size() + b.triggers.size());
  for (ColliderProxy* s : b.solids) {
    s->solidChild = false;
    s->body = nullptr;
    members.push_back(s);
  }
  for (ColliderProxy* t : b.triggers) {
    if (t->object) {
      world.removeCollisionObject(t->object.get());
      t->object.reset();
    }
    t->body = nullptr;
    members.push_back(t);
  }
  b.solids.clear();
  b.triggers.clear();
  // The shape may point at the members' shapes; it is not used again.
  for (ColliderProxy* m : members) Resolve(*m);
  if (!pb.entity().IsDestroyed()) ResolveSubtree(pb.entity());
  const size_t i = b.index;
  bodies[i] = std::move(bodies.back());
  bodies[i]->index = i;
  bodies.pop_back();
  followAt[i] = followAt.back();
  followAt.pop_back();
}

void PhysicsWorld::Impl::RebuildBody(BodyProxy& b) {
  PhysicsBody& pb = *b.body;
  Entity& e = pb.entity();
  btRigidBody& rigid = *b.rigid;
  if (b.inWorld) {
    world.removeRigidBody(&rigid);
    b.inWorld = false;
  }
  const Transform& t = e.transform();
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  if (!math::IsFinite(pos) || !math::IsFinite(rot)) {
    pos = Vec3(0.0f);
    rot = Quat(1, 0, 0, 0);
  }

  // The shape: one solid on the entity itself is used as it is (the common creature
  // capsule, no compound to walk); several, or one on a child, make a compound.
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  b.hasChildOffsets = false;
  b.offset.setIdentity();
  if (b.solids.size() == 1 && &b.solids[0]->collider->entity() == &e) {
    shape = b.solids[0]->shape.get();
    b.offset = b.solids[0]->shapeLocal;
  } else if (b.solids.empty()) {
    shape = b.point.get();
  } else {
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    const Quat inv = glm::inverse(rot);
    for (ColliderProxy* s : b.solids) {
      const Transform& ct = s->collider->transform();
      const bool own = &s->collider->entity() == &e;
      const Vec3 relPos = own ? Vec3(0.0f) : inv * (ct.position() - pos);
      const Quat relRot = own ? Quat(1, 0, 0, 0) : glm::normalize(inv * ct.rotation());
      if (!own) b.hasChildOffsets = true;
      s->childLocal = bt::ToBt(relPos, relRot) * s->shapeLocal;
      compound->addChildShape(s->childLocal, s->shape.get());
    }
    shape = compound.get();
  }

  // Mass and motion settings.
  const bool kinematic = pb.isKinematic;
  float mass = pb.mass;
  if (!kinematic && !(mass > 0.0f && std::isfinite(mass))) {
    if (!b.warnedMass) {
      Log::Warning("physics: " + e.Path() + " PhysicsBody.mass is " + std::to_string(pb.mass) +
                   "; it must be above 0, using 1");
      b.warnedMass = true;
    }
    mass = 1.0f;
  }
  btVector3 inertia(0, 0, 0);
  if (!kinematic) shape->calculateLocalInertia(mass, inertia);
  rigid.setCollisionShape(shape);
  rigid.setMassProps(kinematic ? 0.0f : mass, inertia);
  rigid.updateInertiaTensor();
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);  // and no gyroscopic terms
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  rigid.setRestitution(0.0f);
  rigid.setFriction(0.5f);
  rigid.setGravity(pb.useGravity && !kinematic ? bt::ToBt(owner.gravity()) : btVector3(0, 0, 0));
  rigid.setAngularFactor(pb.freezeRotation ? 0.0f : 1.0f);
  b.dragStep = 0.02f;
  rigid.setDamping(DampingFor(pb.drag, b.dragStep), DampingFor(pb.angularDrag, b.dragStep));

  const btTransform placed = bt::ToBt(pos, rot) * b.offset;
  rigid.setWorldTransform(placed);
  rigid.setInterpolationWorldTransform(placed);
  if (kinematic) {
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rigid.setLinearVelocity(math::IsFinite(pb.velocity_) ? bt::ToBt(pb.velocity_) : btVector3(0, 0, 0));
    rigid.setAngularVelocity(pb.freezeRotation || !math::IsFinite(pb.angularVelocity_)
                                 ? btVector3(0, 0, 0)
                                 : bt::ToBt(pb.angularVelocity_));
  }
  rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
  rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
  b.compound = std::move(compound);  // the old compound goes only now the body has let go

  b.mass = pb.mass;
  b.kinematic = kinematic;
  b.useGravity = pb.useGravity;
  b.drag = pb.drag;
  b.angularDrag = pb.angularDrag;
  b.freezeRotation = pb.freezeRotation;
  b.lastPosition = pos;
  b.lastRotation = rot;

  // What the pair filter sees: every solid's layers, so the per-shape test decides.
  b.info.moving = true;
  b.info.dynamic = !kinematic;
  b.info.layer = 0;
  b.info.mask = 0;
  for (ColliderProxy* s : b.solids) {
    b.info.layer |= s->layer;
    b.info.mask |= s->mask;
    s->info.moving = true;
    s->info.dynamic = !kinematic;
    s->info.group = b.info.group;
  }
  for (ColliderProxy* s : b.triggers) s->info.dynamic = !kinematic;
  world.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
}

// ---------------------------------------------------------------- before and after the step

uint32_t PhysicsWorld::Impl::SyncBodyBeforeStep(BodyProxy& b, float dt, uint64_t step) {
  PhysicsBody& pb = *b.body;
  Entity& e = pb.entity();
  const uint64_t rested = std::max<uint64_t>(step - b.followedAt, 1);
  b.followedAt = step;
  if (b.resting) {
    b.resting = false;
    b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  }
  if (const uint64_t chain = ParentChainSignature(e); chain != b.chain) {
    b.chain = chain;
    const uint64_t group = GroupOf(e);
    if (group != b.info.group) {
      b.info.group = group;
      for (ColliderProxy* s : b.solids) s->info.group = group;
      if (b.inWorld) ReaddObject(*b.rigid);
    }
  }
  btRigidBody& rigid = *b.rigid;
  if (pb.isKinematic != b.kinematic || pb.mass != b.mass) {
    RebuildBody(b);
  } else {
    if (pb.useGravity != b.useGravity) {
      b.useGravity = pb.useGravity;
      rigid.setGravity(pb.useGravity && !b.kinematic ? bt::ToBt(owner.gravity()) : btVector3(0, 0, 0));
    }
    if (pb.drag != b.drag || pb.angularDrag != b.angularDrag || dt != b.dragStep) {
      b.drag = pb.drag;
      b.angularDrag = pb.angularDrag;
      b.dragStep = dt;
      rigid.setDamping(DampingFor(pb.drag, dt), DampingFor(pb.angularDrag, dt));
    }
    if (pb.freezeRotation != b.freezeRotation) {
      b.freezeRotation = pb.freezeRotation;
      rigid.setAngularFactor(pb.freezeRotation ? 0.0f : 1.0f);
    }
  }

  // Follow moves game code made to the transform (a teleport keeps the velocity).
  const Transform& t = e.transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  if (pos != b.lastPosition || rot != b.lastRotation) {
    if (math::IsFinite(pos) && math::IsFinite(rot)) {
      const btTransform placed = bt::ToBt(pos, rot) * b.offset;
      rigid.setWorldTransform(placed);
      // A kinematic body keeps its previous placement here, so the library derives
      // its velocity from the move and pushes what it walks into. After a rest the
      // move took all the steps since: the library is given the last step's share.
      if (!b.kinematic) {
        rigid.setInterpolationWorldTransform(placed);
      } else if (rested > 1) {
        const btTransform& before = rigid.getInterpolationWorldTransform();
        const btScalar f = 1.0f - 1.0f / static_cast<btScalar>(rested);
        rigid.setInterpolationWorldTransform(btTransform(before.getRotation().slerp(placed.getRotation(), f),
                                                         before.getOrigin().lerp(placed.getOrigin(), f)));
      }
    } else {
      Log::Warning("physics: " + e.Path() +
                   " was moved to a position that is not a number; the body stays put");
    }
    b.lastPosition = pos;
    b.lastRotation = rot;
  }
  if (b.hasChildOffsets && b.compound) {
    const Quat inv = glm::inverse(rot);
    bool changed = false;
    for (int i = 0; i < static_cast<int>(b.solids.size()); ++i) {
      ColliderProxy* s = b.solids[static_cast<size_t>(i)];
      if (&s->collider->entity() == &e) continue;
      const Transform& ct = s->collider->transform();
      const btTransform local =
          bt::ToBt(inv * (ct.position() - pos), glm::normalize(inv * ct.rotation())) * s->shapeLocal;
      if (!(local == s->childLocal)) {
        s->childLocal = local;
        b.compound->updateChildTransform(i, local, false);
        changed = true;
      }
    }
    if (changed) b.compound->recalculateLocalAabb();
  }

  if (!b.kinematic) {
    if (!math::IsFinite(pb.velocity_)) {
      Log::Warning("physics: " + e.Path() + " PhysicsBody velocity is not a number; stopping it");
      pb.velocity_ = Vec3(0.0f);
    }
    if (!math::IsFinite(pb.angularVelocity_)) pb.angularVelocity_ = Vec3(0.0f);
    rigid.setLinearVelocity(bt::ToBt(pb.velocity_));
    rigid.setAngularVelocity(b.freezeRotation ? btVector3(0, 0, 0) : bt::ToBt(pb.angularVelocity_));
    if (pb.pendingForce_ != Vec3(0.0f)) {
      if (math::IsFinite(pb.pendingForce_)) {
        rigid.applyCentralForce(bt::ToBt(pb.pendingForce_));
      } else {
        Log::Warning("physics: " + e.Path() +
                     " PhysicsBody.AddForce with a force that is not a number; ignored");
      }
    }
  }
  pb.pendingForce_ = Vec3(0.0f);
  return b.kinematic ? static_cast<uint32_t>(std::clamp(pb.followInterval, 1, 64)) : 1u;
}

void PhysicsWorld::Impl::KeepResting(BodyProxy& b) {
  if (btBroadphaseProxy* p = b.rigid->getBroadphaseHandle())
    broadphase.setAabb(p, p->m_aabbMin, p->m_aabbMax, &dispatcher);
}

void PhysicsWorld::Impl::RestUntilDue(BodyProxy& b) {
  if (followAt[b.index] <= b.followedAt + 1 || b.resting) return;
  // Asleep, the library leaves it out of its per-object work (bounds, kinematic
  // velocity); its trigger pairs are still tested (TestTriggerPair).
  b.rigid->forceActivationState(ISLAND_SLEEPING);
  b.resting = true;
}

void PhysicsWorld::Impl::SyncColliderBeforeStep(ColliderProxy& p) {
  Collider& c = *p.collider;
  float params[Collider::kMaxShapeParams] = {};
  c.ShapeParams(params);
  const bool reshaped = std::memcmp(params, p.params, sizeof(params)) != 0 || c.center != p.center;
  if (reshaped || c.isTrigger != p.trigger || c.layer != p.layer || c.mask != p.mask) {
    Detach(p);
    BuildShape(p);
    Resolve(p);
    return;
  }
  if (ParentChainSignature(c.entity()) != p.chain) Resolve(p);
  if (!p.object) return;
  const Transform& t = c.transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  if (p.body == nullptr && pos == p.lastPosition && rot == p.lastRotation) return;
  if (!math::IsFinite(pos) || !math::IsFinite(rot)) return;
  p.object->setWorldTransform(bt::ToBt(pos, rot) * p.shapeLocal);
  p.lastPosition = pos;
  p.lastRotation = rot;
  // Riding triggers are active and get new bounds in the step; static ones need them now.
  if (!p.body) world.updateSingleAabb(p.object.get());
}

void PhysicsWorld::Impl::WriteBack(BodyProxy& b) {
  PhysicsBody& pb = *b.body;
  const btRigidBody& rigid = *b.rigid;
  if (b.kinematic) {
    pb.velocity_ = bt::ToGlm(rigid.getLinearVelocity());
    pb.angularVelocity_ = bt::ToGlm(rigid.getAngularVelocity());
    return;
  }
  const btTransform placed = rigid.getWorldTransform() * b.offset.inverse();
  Transform& t = pb.entity().transform();
  t.SetPosition(bt::ToGlm(placed.getOrigin()));
  // A frozen body keeps exactly the rotation game code gave the entity.
  if (!b.freezeRotation) t.SetRotation(bt::ToGlm(placed.getRotation()));
  b.lastPosition = t.position();
  b.lastRotation = t.rotation();
  pb.velocity_ = bt::ToGlm(rigid.getLinearVelocity());
  pb.angularVelocity_ = bt::ToGlm(rigid.getAngularVelocity());
}

// ---------------------------------------------------------------- gathering contacts

ColliderProxy* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* o, int childIndex) const {
  const PhysicsObjectInfo* info = InfoOf(o);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  const BodyProxy* b = info->body;
  if (!b || b->solids.empty()) return nullptr;
  if (!b->compound) return b->solids[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
  return b->solids[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::Impl::TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
  // Asleep or awake: the library would skip a pair of two sleeping objects (a resting
  // body in a static volume), which would read as leaving it.
  if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) return true;
  if (IsGround(a) != IsGround(b)) return TestGroundPair(IsGround(a) ? a : b, IsGround(a) ? b : a);
  if (!AllConvex(a) || !AllConvex(b)) return false;
  ForEachPart(a, [&](const ColliderProxy& pa, const btConvexShape& sa, const btTransform& ta) {
    ForEachPart(b, [&](const ColliderProxy& pb, const btConvexShape& sb, const btTransform& tb) {
      if (Meet(pa.info, pb.info) && ConvexOverlap(sa, ta, sb, tb)) {
        contacts.Add(pa.id, pa.generation, pb.id, pb.generation, true);
      }
    });
  });
  return true;
}

bool PhysicsWorld::Impl::TestGroundPair(const btCollisionObject& ground, const btCollisionObject& other) {
  const PhysicsObjectInfo* field = InfoOf(&ground);
  if (!field || !field->collider || !AllConvex(other)) return false;
  const ColliderProxy& pg = *field->collider;
  bool measured = true;
  ForEachPart(other, [&](const ColliderProxy& po, const btConvexShape& shape, const btTransform& at) {
    if (!measured || !Meet(po.info, pg.info)) return;
    // As the library's contact manifold does: a touch begins the overlap, and it goes
    // on while the shape stays within the breaking distance.
    const btScalar near = shape.getContactBreakingThreshold(gContactBreakingThreshold);
    switch (ReachGround(shape, at, ground, near)) {
      case GroundReach::Unknown:
        measured = false;
        break;
      case GroundReach::Touching:
        contacts.Add(po.id, po.generation, pg.id, pg.generation, true);
        break;
      case GroundReach::Near:
        contacts.Add(po.id, po.generation, pg.id, pg.generation, false);
        break;
      case GroundReach::Apart:
        break;
    }
  });
  return measured;
}

void PhysicsWorld::Impl::GatherContacts() {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const PhysicsObjectInfo* i0 = InfoOf(o0);
    const PhysicsObjectInfo* i1 = InfoOf(o1);
    if (!i0 || !i1) continue;
    const bool split = (i0->body && i0->body->compound) || (i1->body && i1->body->compound);
    if (!split) {
      ColliderProxy* a = ColliderAt(o0, 0);
      ColliderProxy* b = ColliderAt(o1, 0);
      if (!a || !b || !Meet(a->info, b->info)) continue;
      bool touching = false;
      for (int j = 0; j < points; ++j) touching = touching || m->getContactPoint(j).getDistance() <= 0.0f;
      contacts.Add(a->id, a->generation, b->id, b->generation, touching);
      continue;
    }
    // A compound tells which of its parts each point belongs to.
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderProxy* a = ColliderAt(o0, pt.m_index0);
      ColliderProxy* b = ColliderAt(o1, pt.m_index1);
      if (!a || !b || !Meet(a->info, b->info)) continue;
      contacts.Add(a->id, a->generation, b->id, b->generation, pt.getDistance() <= 0.0f);
    }
  }
  contacts.EndStep(generations);
}

}  // namespace engine
