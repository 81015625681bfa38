// NavigationService: the navigation of one scene — its mesh, a query object and the
// crowd that moves every NavigationAgent with avoidance between them. The scene's
// builder hands over the mesh on the main thread (SetNavMesh) after a load; without a
// mesh the agents still move, straight towards their destinations on the flat.
//
// Per fixed step (after every FixedUpdate, so destinations set there count at once):
// agents moved by game code are re-placed, at most `pathRequestsPerStep` new move
// requests go to the crowd, the crowd advances by the step length (its path queue
// finishes long paths over several steps), and each agent's entity is put on the
// ground and turned along its motion. Nothing is allocated in steady state.
//
// Level of detail: game code names the places being watched each step (AddFocus, e.g.
// where the player is). Agents within `nearRadius` of one get the full treatment;
// further ones steer without avoidance sampling and are stepped every `farStride` fixed
// steps (four times that beyond twice the radius), each time by that many steps' time, in
// staggered groups; their entities move on smoothly in between. A step without a focus point steps every
// agent fully.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

namespace engine {

class NavigationAgent;
class NavMeshData;

class NavigationService : public SceneService {
 public:
  explicit NavigationService(Scene& scene);
  ~NavigationService() override;

  // Replaces the mesh (null returns to straight-line movement); live agents are
  // re-placed at their current positions and keep their destinations.
  void SetNavMesh(std::shared_ptr<NavMeshData> mesh);
  const std::shared_ptr<NavMeshData>& navMesh() const { return mesh_; }
  bool hasNavMesh() const { return mesh_ != nullptr; }

  // The closest point on walkable ground to `point`, searching up to `maxDistance`
  // metres sideways (at any height). Without a mesh, the point itself.
  std::optional<Vec3> FindNearestPoint(const Vec3& point, float maxDistance = 50.0f) const;
  // Ground height at (x, z): the terrain under the mesh, else the mesh surface.
  std::optional<float> SampleHeight(float worldX, float worldZ) const;
  // Corner points of the shortest walkable path (start and end included). A target
  // that cannot be reached gives the path to the closest reachable point; false when
  // either end is off the mesh or there is no mesh. Runs at once; meant for tools,
  // tests and occasional game queries (agents use the crowd's spread requests).
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

  // Crowd size limit (default 1024). Agents beyond it move straight. The crowd starts
  // with room for 64 and doubles (re-placing its agents) when it fills up.
  void SetCapacity(int maxAgents);
  int capacity() const { return capacity_; }
  // New move requests handed to the crowd per fixed step (default 32).
  void SetPathRequestsPerStep(int n) { pathRequestsPerStep_ = n < 1 ? 1 : n; }
  int pathRequestsPerStep() const { return pathRequestsPerStep_; }
  // Agents registered (live), and how many of them walk on the mesh.
  int agentCount() const;
  int crowdAgentCount() const;
  // Move requests waiting for their turn.
  int pendingRequestCount() const { return static_cast<int>(pending_.size() - pendingHead_); }

  // A watched place for the coming fixed step (up to four; more are ignored). Cleared
  // after every step, so callers give it each step.
  void AddFocus(const Vec3& point);
  // Defaults: 40 m, every 4th step (16th beyond 80 m). A stride of 1 turns the level of
  // detail off.
  void SetLevelOfDetail(float nearRadius, int farStride);
  float nearRadius() const { return nearRadius_; }
  int farStride() const { return farStride_; }
  // Agents stepped at the far rate in the last step (for tests and benches).
  int farAgentCount() const;

  void FixedStep(float dt) override;
  // Before the physics step, so bodies see where the agents went.
  int Order() const override { return -10; }

 private:
  friend class NavigationAgent;
  struct Impl;

  // Agent lifecycle, called by NavigationAgent.
  void Register(NavigationAgent& agent);
  void Unregister(NavigationAgent& agent);
  bool RequestDestination(NavigationAgent& agent, const Vec3& target, bool force = false);
  void ResetPath(NavigationAgent& agent);
  bool Warp(NavigationAgent& agent, const Vec3& position);
  void SetVelocity(NavigationAgent& agent, const Vec3& velocity);
  float RemainingDistance(const NavigationAgent& agent) const;
  bool PathPending(const NavigationAgent& agent) const;

  // Internals.
  void RebuildCrowd();
  bool GrowCrowd();
  bool PlaceInCrowd(NavigationAgent& agent, const Vec3& position);
  void RemoveFromCrowd(NavigationAgent& agent);
  void Enqueue(NavigationAgent& agent);
  void SubmitRequests();
  void SubmitToCrowd(NavigationAgent& agent);
  void PrepareAgent(NavigationAgent& agent);
  void ChooseStepRole(NavigationAgent& agent);
  void SetStepRole(NavigationAgent& agent, unsigned char role);
  void StepCrowd(float dt);
  float PathLengthLeft(const NavigationAgent& agent) const;
  uint32_t StrideOf(unsigned char role) const;
  void ApplyCrowdMotion(NavigationAgent& agent, float dt);
  void MoveStraight(NavigationAgent& agent, float dt);
  void PlaceEntity(NavigationAgent& agent, const Vec3& position, const Vec3& velocity, float dt);
  void TurnAlong(NavigationAgent& agent, const Vec3& velocity, float dt);
  void PushParameters(NavigationAgent& agent);
  std::optional<Vec3> NearestOnMesh(const Vec3& point, float maxDistance, uint32_t* polyOut) const;

  std::shared_ptr<NavMeshData> mesh_;
  std::unique_ptr<Impl> impl_;
  // Agents hold a copy; it reads null once this service is gone (scene teardown).
  std::shared_ptr<NavigationService*> handle_;
  std::vector<Ref<NavigationAgent>> agents_;
  std::vector<Ref<NavigationAgent>> pending_;
  size_t pendingHead_ = 0;
  int capacity_ = 1024;
  int crowdSize_ = 64;
  bool growing_ = false;
  int pathRequestsPerStep_ = 32;
  bool warnedFull_ = false;
  std::array<Vec3, 4> focus_{};
  int focusCount_ = 0;
  float nearRadius_ = 40.0f;
  int farStride_ = 4;
  uint32_t stepCount_ = 0;
  // Each crowd slot's step role (0xff: free), and the slots of each role in this step.
  std::vector<unsigned char> slotRoles_;
  std::array<std::vector<int>, 4> stepGroups_;
};

}  // namespace engine
