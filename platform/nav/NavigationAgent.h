// NavigationAgent: walks its entity over the navigation mesh to a destination, on the
// ground and turned along its motion, avoiding other agents. The scene's
// NavigationService does the moving once per fixed step; the agent holds the settings
// and the request. An enabled agent on an active entity walks; disabling it (or its
// entity) takes it out of the crowd and leaves the entity where it stands. An entity
// moved by game code (more than 0.3 m sideways between two steps) is picked up from its
// new place on the next step; smaller nudges are overridden by the agent's own motion.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class NavigationService;

class NavigationAgent : public Component {
 public:
  // Public settings, read every fixed step (scripts and scenes write them directly).
  float speed = 3.5f;             // top speed, m/s
  bool isStopped = false;         // true: brakes and stands, keeping its destination
  float acceleration = 8.0f;      // m/s^2, for starting and braking
  float angularSpeed = 120.0f;    // turning towards the motion, degrees/s
  float stoppingDistance = 0.0f;  // arrives this far from the destination
  float radius = 0.5f;            // for avoidance between agents
  float height = 2.0f;
  bool autoBraking = true;     // slows down to stop at the destination
  bool updateRotation = true;  // false: the agent never turns its entity
  int avoidanceQuality = 1;    // 0 (cheapest) to 3 (best)

  // Sends the agent to `target`. A point off the walkable ground is replaced by the
  // nearest walkable point (see destination()); false when the agent is not enabled
  // and active, or nothing walkable lies near the target.
  bool SetDestination(const Vec3& target);
  // Where the agent is going (the walkable point chosen for the last request).
  const Vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent brakes to a stand.
  void ResetPath();

  // Current velocity, m/s (world space).
  const Vec3& velocity() const { return velocity_; }
  // Replaces the current velocity; steering takes over from it (zero stops at once).
  void SetVelocity(const Vec3& v);
  // Distance left along the path (straight distance while the path is being found);
  // 0 without a destination.
  float remainingDistance() const;
  bool pathPending() const;
  // True once the destination is within stoppingDistance (or no destination).
  bool arrived() const { return !hasDestination_ || arrived_; }
  // Walking on the mesh (false: no mesh, or not placed on it, so moving straight).
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Fixed steps between two crowd steps of this agent: 1 near a watched place (or
  // without level of detail), more for a far one.
  int stepStride() const { return crowdIndex_ >= 0 && far_ ? stepStride_ : 1; }

  // Moves the agent (and its entity) to `position` at once, on the nearest walkable
  // ground; the destination is kept. False when nothing walkable is near.
  bool Warp(const Vec3& position);

  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~NavigationAgent() override;

 private:
  friend class NavigationService;

  NavigationService* service() const { return service_ ? *service_ : nullptr; }

  std::shared_ptr<NavigationService*> service_;  // set while registered
  Vec3 destination_{0.0f};
  Vec3 velocity_{0.0f};
  bool hasDestination_ = false;
  bool arrived_ = false;
  // Mirrors of the script-visible fields, to notice writes through Fields().
  Vec3 destinationField_{0.0f};
  Vec3 velocityField_{0.0f};
  float remainingField_ = 0.0f;
  // Service bookkeeping.
  int crowdIndex_ = -1;
  uint32_t targetPoly_ = 0;
  bool queued_ = false;
  bool requestPending_ = false;
  bool wasStopped_ = false;
  bool offMeshWarned_ = false;
  float appliedMaxSpeed_ = -1.0f;
  float appliedRadius_ = -1.0f;
  float appliedAcceleration_ = -1.0f;
  float appliedHeight_ = -1.0f;
  int appliedQuality_ = -1;
  bool appliedFar_ = false;
  Vec3 placedPosition_{0.0f};  // where the service last put the entity
  // Level of detail: a far agent is stepped every few fixed steps, that many steps'
  // time at once; its entity is carried towards the crowd's position over the steps in
  // between (catchUpSteps_ left), so it moves on smoothly.
  bool far_ = false;
  unsigned char stepRole_ = 0;
  int catchUpSteps_ = 0;
  uint32_t farDueStep_ = 0;  // a far agent's next crowd step
  int stepStride_ = 1;       // a far agent's steps between crowd steps
  // The heading the service last turned the entity to, and the rotation that gave.
  float turnedYaw_ = 0.0f;
  Quat turnedRotation_{0.0f, 0.0f, 0.0f, 0.0f};
  // The motion the entity was found facing along exactly (no turn left) last time.
  bool facesAlong_ = false;
  Vec3 facedVelocity_{0.0f};
  // Path length left from the crowd's corners, worked out once per crowd step.
  mutable float pathRemaining_ = 0.0f;
  mutable bool pathRemainingFresh_ = false;
};

}  // namespace engine
