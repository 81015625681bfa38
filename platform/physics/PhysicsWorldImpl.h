// PhysicsWorld::Impl: the library world of one scene and the records of every live
// body and collider in it. Membership (which body a collider belongs to, rebuilding
// shapes, following transforms) lives in PhysicsWorldImpl.cpp; the step and the
// contact callbacks in PhysicsWorld.cpp.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletLogBridge.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PushedBodiesWorld.h"
#include "platform/physics/RoundOnHeightfieldAlgorithm.h"

namespace engine {

class Entity;

// The dispatcher, knowing its world so the pair callback can reach it.
class WorldDispatcher : public btCollisionDispatcher {
 public:
  WorldDispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl& world)
      : btCollisionDispatcher(configuration), owner(world) {}
  PhysicsWorld::Impl& owner;
};

// Lets a pair through the broadphase only when the two objects may meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner, const std::string& context);
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration configuration;
  WorldDispatcher dispatcher;
  RoundOnHeightfieldAlgorithm::CreateFunc roundOnGround, groundUnderRound;
  // Sweep and prune: creatures move a little each step, so sorted bounds change
  // little; pairs are made and dropped only when bounds start or stop overlapping.
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PushedBodiesWorld world;
  PairFilter filter;
  BulletLogBridge bridge;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // by slot; null when free
  std::vector<uint32_t> generations;                      // by slot
  std::vector<uint32_t> freeSlots;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  // By body index: the step each body next follows its entity at. Kept apart so the
  // step passes a resting body without touching its records.
  std::vector<uint64_t> followAt;
  int colliderCount = 0;
  ContactTracker contacts;
  enum class EventKind : uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
  struct Event {
    ContactPair pair;
    EventKind kind;
    uint64_t firstOrder, secondOrder;  // creation order of the two colliders
  };
  std::vector<Event> events;  // scratch for the callbacks of one step
  int overlaps = 0;           // trigger pairs known after the last step
  int touches = 0;            // solid pairs known after the last step
  // Cleared when the world goes away, so a callback that unloads the scene ends the
  // dispatch loop instead of running on freed memory.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // --- membership (PhysicsWorldImpl.cpp)
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(PhysicsBody& b);
  void RemoveBody(PhysicsBody& b);

  BodyProxy* OwnerBodyOf(const Entity& e) const;
  uint64_t GroupOf(const Entity& e) const;
  void Resolve(ColliderProxy& p);  // finds its body and group, moves it if they changed
  void Attach(ColliderProxy& p, BodyProxy* body);
  void Detach(ColliderProxy& p);
  void BuildShape(ColliderProxy& p);
  void MakeOwnObject(ColliderProxy& p);
  void RefreshOwnObjectInfo(ColliderProxy& p);
  void RebuildBody(BodyProxy& b);
  void ResolveSubtree(Entity& root);
  void ReaddObject(btCollisionObject& o);

  // --- the step (PhysicsWorldImpl.cpp)
  // Brings the body to its entity at `step`; returns the steps until it follows again.
  uint32_t SyncBodyBeforeStep(BodyProxy& b, float dt, uint64_t step);
  // After the library step: a body that follows only every few steps rests from now on.
  void RestUntilDue(BodyProxy& b);
  // A resting body keeps its broadphase place: one left unmoved for a step is moved to
  // the tree of still things, and back when it moves again, each time at a cost.
  void KeepResting(BodyProxy& b);
  void SyncColliderBeforeStep(ColliderProxy& p);
  void WriteBack(BodyProxy& b);
  void RecordStepPose(BodyProxy& b);
  // Shifts the entity's drawing to between its last two step poses, or clears the
  // shift where that would be wrong (moved since, new, or a jump).
  void ShiftForDrawing(BodyProxy& b, float fraction);
  void GatherContacts();
  // Overlap of a pair with a trigger in it, tested without contact points; false when
  // the pair needs the library's general path (a concave shape that is not ground).
  bool TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b);
  // A trigger pair of a heightfield and a convex object, measured by distances to the
  // triangles under it; false when it needs the library's general path.
  bool TestGroundPair(const btCollisionObject& ground, const btCollisionObject& other);
  void CountPairs();
  void DispatchEvents();
  // Calls one contact hook on every live component of `target`; false once the pair
  // is gone (a collider switched off, an entity destroyed, the world unloaded).
  bool Deliver(Entity& target, Entity& other, EventKind kind, const ContactPair& pair,
               const std::shared_ptr<bool>& worldAlive);
  bool PairLive(const ContactPair& pair) const {
    return generations[pair.a] == pair.genA && generations[pair.b] == pair.genB;
  }
  ColliderProxy* ColliderAt(const btCollisionObject* o, int childIndex) const;
};

// A signature of an entity's parent chain; it changes when the entity or any parent is
// reparented.
uint64_t ParentChainSignature(const Entity& e);

}  // namespace engine
