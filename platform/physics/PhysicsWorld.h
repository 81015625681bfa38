// PhysicsWorld: the rigid-body world of one scene, reached (and created on first use)
// through scene.Service<PhysicsWorld>(). Colliders and bodies join it by themselves
// when they become live.
//
// Each fixed step, after every component's FixedUpdate:
//   1. bodies and colliders follow the transforms game code moved, settings that
//      changed are applied, forces added since the last step are applied (a kinematic
//      body with a follow interval only on its due steps; it rests in between);
//   2. the world advances by exactly dt (one library step, no sub-steps);
//   3. entities with bodies take their new placement and velocity;
//   4. contact callbacks run, in collider creation order: OnTriggerExit, then
//      OnTriggerEnter, then OnCollisionEnter, on every live component of the entity
//      owning the collider and of the entity owning its body (when that is another),
//      each given the entity owning the other collider.
// A callback may switch colliders off, deactivate or destroy entities (at once or
// later): anything gone before its turn drops out without a callback.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/SceneService.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsBody;
class PhysicsDebugDraw;

class PhysicsWorld : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  // Bodies are drawn between their last two step poses, by the frame's fraction of a
  // step (cameras follow that drawn pose); one moved by game code since is drawn as is.
  void AfterFixedSteps(float fraction) override;
  void LateUpdate(float dt) override;
  // After other services (navigation moves its agents first), so contacts see this
  // step's placements.
  int Order() const override { return 100; }

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  // The nearest collider along the ray within maxDistance. Triggers are skipped
  // unless asked for. `direction` need not be normalised.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = PhysicsLayers::kAll, bool hitTriggers = false) const;
  // The height of the highest static solid surface (ground, rocks) under (x, z);
  // false when there is none.
  bool GroundHeight(float x, float z, float& height, uint32_t layerMask = PhysicsLayers::kAll) const;
  // The same, with a fallback for places without ground.
  float GroundHeightOr(float x, float z, float fallback) const;

  int bodyCount() const;
  int colliderCount() const;
  // Overlaps (trigger pairs) and contacts (solid pairs) known after the last step.
  int overlapCount() const;
  int contactCount() const;
  uint64_t stepCount() const { return steps_; }

  // Shape outlines for the developer overlay.
  void DebugDraw(PhysicsDebugDraw& out) const;

  // Heap blocks the physics library has asked for in this process so far; a steady
  // fixed step adds none.
  static uint64_t libraryAllocations();

  struct Impl;

 private:
  friend class Collider;
  friend class PhysicsBody;
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(PhysicsBody& b);
  void Remove(PhysicsBody& b);

  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint64_t steps_ = 0;
};

}  // namespace engine
