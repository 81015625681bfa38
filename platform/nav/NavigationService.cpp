#include "platform/nav/NavigationService.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationAgent.h"

namespace engine {
namespace {

constexpr unsigned short kWalkableFlag = 1;  // as set by NavMeshBuilder
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 512;
constexpr float kMaxAgentRadius = 2.0f;
// Game code moving an entity further than this (sideways) in one step is a teleport;
// smaller differences are drift that the agent's own position overrides.
constexpr float kTeleportDistance = 0.3f;
constexpr float kArriveEpsilon = 0.1f;
// Searching for a walkable point near an agent being placed or warped: an entity
// further away than this stays off the mesh rather than jumping there.
constexpr float kPlacementSearch = 3.0f;
// Searching for a walkable point near a destination.
constexpr float kDestinationSearch = 200.0f;
constexpr float kVerticalSearch = 500.0f;
constexpr float kTurnMinSpeed = 0.1f;

float HorizontalDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

// Speed that still lets the agent stop at `distance` with `deceleration`.
float BrakingSpeed(float speed, float deceleration, float distance) {
  if (distance <= 0.0f) return std::min(speed, 0.5f);
  const float v = std::sqrt(2.0f * std::max(deceleration, 0.01f) * distance);
  return std::min(speed, std::max(v, 0.5f));
}

// Steering of agents near a focus point (or of all, without one), and of far ones: no
// obstacle-avoidance sampling, the costliest part of a crowd step and not seen from
// afar. (Dropping more — turn anticipation, path shortcuts, a smaller neighbour range —
// saved little more and left far animals where the lion caught fewer of them.)
constexpr unsigned char kNearSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                        DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kFarSteering = kNearSteering & ~DT_CROWD_OBSTACLE_AVOIDANCE;
// A far agent comes back to full steering inside this share of the near radius, so
// one at the border does not switch every stride.
constexpr float kNearAgain = 0.9f;

// Beyond this many near radii a far agent is stepped a quarter as often again: out
// there it only has to keep going where it was going.
constexpr float kFartherRadii = 2.0f;
constexpr uint32_t kFartherSlowdown = 4;

enum StepRole : unsigned char { kStepNear, kStepFar, kStepFarther, kStepWait };
// A crowd slot no agent holds.
constexpr unsigned char kSlotFree = 0xff;

// The agent's size, speed and avoidance as the crowd takes them.
void ApplyAgentShape(dtCrowdAgentParams& p, const NavigationAgent& agent, float maxSpeed, bool far) {
  p.radius = std::max(agent.radius, 0.05f);
  p.height = std::max(agent.height, 0.1f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(agent.avoidanceQuality, 0, 3));
  p.updateFlags = far ? kFarSteering : kNearSteering;
}

}  // namespace

struct NavigationService::Impl {
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<dtPolyRef> pathPolys;
  std::vector<float> pathPoints;

  Impl() {
    filter.setIncludeFlags(kWalkableFlag);
    pathPolys.resize(kMaxPathPolys);
    pathPoints.resize(kMaxPathCorners * 3);
  }
  ~Impl() { Clear(); }
  void Clear() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    dtFreeNavMeshQuery(query);
    query = nullptr;
  }
};

NavigationService::NavigationService(Scene& scene)
    : SceneService(scene),
      impl_(std::make_unique<Impl>()),
      handle_(std::make_shared<NavigationService*>(this)) {
  agents_.reserve(static_cast<size_t>(capacity_));
  pending_.reserve(static_cast<size_t>(capacity_));
}

NavigationService::~NavigationService() { *handle_ = nullptr; }

// ---------------------------------------------------------------- mesh and crowd

void NavigationService::SetNavMesh(std::shared_ptr<NavMeshData> mesh) {
  for (auto& ref : agents_) {
    if (NavigationAgent* a = ref.Get()) a->crowdIndex_ = -1;
  }
  mesh_ = std::move(mesh);
  RebuildCrowd();
  for (auto& ref : agents_) {
    NavigationAgent* a = ref.Get();
    if (!a) continue;
    PlaceInCrowd(*a, a->transform().position());
    if (a->hasDestination_ && !a->arrived_) RequestDestination(*a, a->destination_, true);
  }
}

void NavigationService::SetCapacity(int maxAgents) {
  capacity_ = std::max(1, maxAgents);
  crowdSize_ = std::min(crowdSize_, capacity_);
  agents_.reserve(static_cast<size_t>(capacity_));
  pending_.reserve(static_cast<size_t>(capacity_));
  if (mesh_) SetNavMesh(mesh_);
}

bool NavigationService::GrowCrowd() {
  if (growing_ || crowdSize_ >= capacity_) return false;
  // Every crowd update walks all its slots, so the crowd is only as big as needed.
  crowdSize_ = std::min(crowdSize_ * 2, capacity_);
  growing_ = true;
  SetNavMesh(mesh_);  // re-places every registered agent, the new one too
  growing_ = false;
  return true;
}

void NavigationService::RebuildCrowd() {
  impl_->Clear();
  warnedFull_ = false;
  slotRoles_.assign(static_cast<size_t>(crowdSize_), kSlotFree);
  for (auto& group : stepGroups_) group.reserve(static_cast<size_t>(crowdSize_));
  if (!mesh_ || !mesh_->detourMesh()) return;
  impl_->query = dtAllocNavMeshQuery();
  impl_->crowd = dtAllocCrowd();
  if (!impl_->query || dtStatusFailed(impl_->query->init(mesh_->detourMesh(), kQueryNodes)) ||
      !impl_->crowd || !impl_->crowd->init(crowdSize_, kMaxAgentRadius, mesh_->detourMesh())) {
    Log::Error("navigation: could not set up the crowd; agents move straight");
    impl_->Clear();
    return;
  }
  impl_->crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
  // Avoidance qualities 0..3: more sampled directions cost more time per agent.
  struct Quality {
    unsigned char divs, rings, depth;
  };
  const Quality qualities[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  dtObstacleAvoidanceParams p = *impl_->crowd->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  for (int i = 0; i < 4; ++i) {
    p.adaptiveDivs = qualities[i].divs;
    p.adaptiveRings = qualities[i].rings;
    p.adaptiveDepth = qualities[i].depth;
    impl_->crowd->setObstacleAvoidanceParams(i, &p);
  }
}

// ---------------------------------------------------------------- queries

std::optional<Vec3> NavigationService::NearestOnMesh(const Vec3& point, float maxDistance,
                                                     uint32_t* polyOut) const {
  if (!impl_->query) return std::nullopt;
  // Straight below or above first, then wider rings: on a single-layer ground the
  // point under the target is the one meant, even when a slope is nearer in 3D.
  float radius = std::min(1.0f, maxDistance);
  for (;;) {
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {radius, kVerticalSearch, radius};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusSucceed(impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest)) &&
        ref) {
      if (polyOut) *polyOut = ref;
      return ToVec3(nearest);
    }
    if (radius >= maxDistance) return std::nullopt;
    radius = std::min(radius * 4.0f, maxDistance);
  }
}

std::optional<Vec3> NavigationService::FindNearestPoint(const Vec3& point, float maxDistance) const {
  if (!mesh_) return point;
  return NearestOnMesh(point, maxDistance, nullptr);
}

std::optional<float> NavigationService::SampleHeight(float worldX, float worldZ) const {
  if (!mesh_) return std::nullopt;
  if (auto h = mesh_->GroundHeight(worldX, worldZ)) return h;
  if (auto p = NearestOnMesh({worldX, 0.0f, worldZ}, 0.5f, nullptr)) return p->y;
  return std::nullopt;
}

bool NavigationService::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  corners.clear();
  uint32_t startRef = 0, endRef = 0;
  auto start = NearestOnMesh(from, kPlacementSearch, &startRef);
  auto end = NearestOnMesh(to, kDestinationSearch, &endRef);
  if (!start || !end) return false;
  const float s[3] = {start->x, start->y, start->z};
  const float e[3] = {end->x, end->y, end->z};
  int npolys = 0;
  dtStatus st = impl_->query->findPath(startRef, endRef, s, e, &impl_->filter, impl_->pathPolys.data(),
                                       &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  float target[3] = {e[0], e[1], e[2]};
  if (impl_->pathPolys[static_cast<size_t>(npolys - 1)] != endRef) {
    // Unreachable: go to the closest point of the last polygon reached.
    impl_->query->closestPointOnPoly(impl_->pathPolys[static_cast<size_t>(npolys - 1)], e, target, nullptr);
  }
  int ncorners = 0;
  st = impl_->query->findStraightPath(s, target, impl_->pathPolys.data(), npolys, impl_->pathPoints.data(),
                                      nullptr, nullptr, &ncorners, kMaxPathCorners);
  if (dtStatusFailed(st) || ncorners == 0) return false;
  corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i)
    corners.push_back(ToVec3(&impl_->pathPoints[static_cast<size_t>(i) * 3]));
  return true;
}

int NavigationService::agentCount() const {
  int n = 0;
  for (const auto& ref : agents_) n += ref.Get() ? 1 : 0;
  return n;
}

int NavigationService::crowdAgentCount() const {
  int n = 0;
  for (const auto& ref : agents_) {
    const NavigationAgent* a = ref.Get();
    n += a && a->crowdIndex_ >= 0 ? 1 : 0;
  }
  return n;
}

// ---------------------------------------------------------------- agent lifecycle

void NavigationService::Register(NavigationAgent& agent) {
  if (agent.service() == this) return;
  if (NavigationService* other = agent.service()) other->Unregister(agent);
  agent.service_ = handle_;
  agent.velocity_ = Vec3(0.0f);
  agent.velocityField_ = agent.velocity_;
  agent.hasDestination_ = false;
  agent.arrived_ = false;
  agent.queued_ = false;
  agent.requestPending_ = false;
  agent.wasStopped_ = agent.isStopped;
  agent.placedPosition_ = agent.transform().position();
  agents_.push_back(Ref<NavigationAgent>(agent));
  PlaceInCrowd(agent, agent.placedPosition_);
}

void NavigationService::Unregister(NavigationAgent& agent) {
  RemoveFromCrowd(agent);
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavigationAgent>& r) {
                                 NavigationAgent* a = r.Get();
                                 return a == nullptr || a == &agent;
                               }),
                agents_.end());
  agent.service_.reset();
  agent.queued_ = false;
  agent.requestPending_ = false;
  agent.hasDestination_ = false;
  agent.arrived_ = false;
  agent.velocity_ = Vec3(0.0f);
  agent.velocityField_ = agent.velocity_;
}

bool NavigationService::PlaceInCrowd(NavigationAgent& agent, const Vec3& position) {
  if (!impl_->crowd) return false;
  RemoveFromCrowd(agent);
  auto at = NearestOnMesh(position, kPlacementSearch, nullptr);
  if (!at) {
    if (!agent.offMeshWarned_) {
      Log::Warningf("navigation: agent '%s' is not near walkable ground; it moves straight",
                    agent.entity().Path().c_str());
      agent.offMeshWarned_ = true;
    }
    return false;
  }
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  ApplyAgentShape(p, agent, std::max(agent.speed, 0.0f), false);
  p.separationWeight = 2.0f;
  p.queryFilterType = 0;
  const float pos[3] = {at->x, at->y, at->z};
  const int index = impl_->crowd->addAgent(pos, &p);
  if (index < 0) {
    if (GrowCrowd()) return agent.crowdIndex_ >= 0;
    if (!warnedFull_) {
      Log::Warningf("navigation: the crowd is full (%d agents); further agents move straight", capacity_);
      warnedFull_ = true;
    }
    return false;
  }
  agent.crowdIndex_ = index;
  agent.offMeshWarned_ = false;
  agent.far_ = false;
  agent.appliedFar_ = false;
  SetStepRole(agent, kStepNear);
  agent.catchUpSteps_ = 0;
  agent.pathRemainingFresh_ = false;
  agent.appliedMaxSpeed_ = p.maxSpeed;
  agent.appliedRadius_ = agent.radius;
  agent.appliedHeight_ = agent.height;
  agent.appliedAcceleration_ = agent.acceleration;
  agent.appliedQuality_ = agent.avoidanceQuality;
  return true;
}

void NavigationService::RemoveFromCrowd(NavigationAgent& agent) {
  if (agent.crowdIndex_ >= 0 && impl_->crowd) {
    impl_->crowd->removeAgent(agent.crowdIndex_);
    slotRoles_[static_cast<size_t>(agent.crowdIndex_)] = kSlotFree;
  }
  agent.crowdIndex_ = -1;
}

void NavigationService::SetStepRole(NavigationAgent& agent, unsigned char role) {
  agent.stepRole_ = role;
  slotRoles_[static_cast<size_t>(agent.crowdIndex_)] = role;
}

// ---------------------------------------------------------------- requests

bool NavigationService::RequestDestination(NavigationAgent& agent, const Vec3& target, bool force) {
  if (agent.crowdIndex_ < 0 && impl_->crowd) {
    // Not on the mesh yet (it was too far away): try again from where it is now.
    PlaceInCrowd(agent, agent.transform().position());
  }
  if (agent.crowdIndex_ < 0) {
    agent.destination_ = target;
    agent.destinationField_ = target;
    agent.hasDestination_ = true;
    agent.arrived_ = false;
    return true;
  }
  uint32_t poly = 0;
  auto at = NearestOnMesh(target, kDestinationSearch, &poly);
  if (!at) return false;
  // The same point again (a chase re-asking every step while standing): keep the path.
  const bool same =
      agent.hasDestination_ && poly == agent.targetPoly_ && math::Distance(*at, agent.destination_) < 0.01f;
  agent.destination_ = *at;
  agent.destinationField_ = *at;
  agent.targetPoly_ = poly;
  if (same && !force && (agent.requestPending_ || !agent.arrived_)) return true;
  agent.hasDestination_ = true;
  agent.arrived_ = false;
  Enqueue(agent);
  return true;
}

void NavigationService::Enqueue(NavigationAgent& agent) {
  agent.requestPending_ = true;
  if (agent.queued_) return;  // keeps its place; the newest target is used
  agent.queued_ = true;
  pending_.push_back(Ref<NavigationAgent>(agent));
}

void NavigationService::SubmitRequests() {
  int submitted = 0;
  while (pendingHead_ < pending_.size() && submitted < pathRequestsPerStep_) {
    NavigationAgent* a = pending_[pendingHead_++].Get();
    if (!a || a->service() != this || !a->queued_) continue;
    a->queued_ = false;
    SubmitToCrowd(*a);
    ++submitted;
  }
  if (pendingHead_ >= pending_.size()) {
    pending_.clear();
    pendingHead_ = 0;
  } else if (pendingHead_ > pending_.size() / 2) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingHead_));
    pendingHead_ = 0;
  }
}

void NavigationService::SubmitToCrowd(NavigationAgent& agent) {
  if (agent.crowdIndex_ < 0 || !impl_->crowd) {
    agent.requestPending_ = false;
    return;
  }
  if (agent.isStopped) return;  // sent when it starts again
  const float pos[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
  impl_->crowd->requestMoveTarget(agent.crowdIndex_, agent.targetPoly_, pos);
  agent.requestPending_ = false;
}

void NavigationService::ResetPath(NavigationAgent& agent) {
  agent.hasDestination_ = false;
  agent.arrived_ = false;
  agent.requestPending_ = false;
  agent.queued_ = false;
  if (agent.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationService::Warp(NavigationAgent& agent, const Vec3& position) {
  Vec3 at = position;
  if (impl_->crowd) {
    auto found = NearestOnMesh(position, kPlacementSearch, nullptr);
    if (!found) return false;
    at = *found;
    if (auto h = mesh_->GroundHeight(at.x, at.z)) at.y = *h;
  }
  agent.transform().SetPosition(at);
  agent.placedPosition_ = at;
  agent.velocity_ = Vec3(0.0f);
  agent.velocityField_ = agent.velocity_;
  if (impl_->crowd && PlaceInCrowd(agent, at) && agent.hasDestination_ && !agent.arrived_) {
    RequestDestination(agent, agent.destination_, true);
  }
  return true;
}

void NavigationService::SetVelocity(NavigationAgent& agent, const Vec3& velocity) {
  agent.velocity_ = velocity;
  agent.velocityField_ = velocity;
  if (agent.crowdIndex_ >= 0 && impl_->crowd) {
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.crowdIndex_);
    ag->vel[0] = velocity.x;
    ag->vel[1] = velocity.y;
    ag->vel[2] = velocity.z;
  }
}

bool NavigationService::PathPending(const NavigationAgent& agent) const {
  if (!agent.hasDestination_ || agent.arrived_) return false;
  if (agent.requestPending_) return true;
  if (agent.crowdIndex_ < 0 || !impl_->crowd) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavigationService::RemainingDistance(const NavigationAgent& agent) const {
  if (!agent.hasDestination_) return 0.0f;
  const Vec3 here = agent.transform().position();
  if (agent.crowdIndex_ < 0 || !impl_->crowd || agent.arrived_ || PathPending(agent)) {
    return agent.crowdIndex_ < 0 ? HorizontalDistance(here, agent.destination_)
                                 : math::Distance(here, agent.destination_);
  }
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return math::Distance(here, agent.destination_);
  if (!agent.pathRemainingFresh_) {
    agent.pathRemaining_ = PathLengthLeft(agent);
    agent.pathRemainingFresh_ = true;
  }
  return agent.pathRemaining_;
}

// Along the crowd's corners from the agent's crowd position, then on to the target.
// Changes only when the crowd steps the agent, so it is kept until then.
float NavigationService::PathLengthLeft(const NavigationAgent& agent) const {
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  Vec3 from = ToVec3(ag->npos);
  float total = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = ToVec3(&ag->cornerVerts[i * 3]);
    total += math::Distance(from, c);
    from = c;
  }
  if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    total += math::Distance(from, ToVec3(ag->corridor.getTarget()));
  }
  return total;
}

// ---------------------------------------------------------------- the fixed step

void NavigationService::AddFocus(const Vec3& point) {
  if (focusCount_ < static_cast<int>(focus_.size())) focus_[static_cast<size_t>(focusCount_++)] = point;
}

void NavigationService::SetLevelOfDetail(float nearRadius, int farStride) {
  nearRadius_ = std::max(nearRadius, 0.0f);
  farStride_ = std::max(farStride, 1);
}

int NavigationService::farAgentCount() const {
  int n = 0;
  for (const auto& ref : agents_) {
    const NavigationAgent* a = ref.Get();
    n += a && a->crowdIndex_ >= 0 && a->far_ ? 1 : 0;
  }
  return n;
}

void NavigationService::FixedStep(float dt) {
  if (agents_.empty() || dt <= 0.0f) {
    focusCount_ = 0;
    return;
  }
  bool anyInCrowd = false;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavigationAgent* a = agents_[i].Get();
    if (!a) continue;
    PrepareAgent(*a);
    anyInCrowd = anyInCrowd || a->crowdIndex_ >= 0;
  }
  SubmitRequests();
  if (anyInCrowd) StepCrowd(dt);
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavigationAgent* a = agents_[i].Get();
    if (!a) continue;
    if (a->crowdIndex_ >= 0) {
      if (a->stepRole_ != kStepWait) {
        // Stepped by the crowd just now: a new path length, and the way to catch up.
        a->pathRemainingFresh_ = false;
        a->catchUpSteps_ = a->stepRole_ == kStepNear ? std::max(a->catchUpSteps_, 1)
                                                     : static_cast<int>(StrideOf(a->stepRole_));
      }
      ApplyCrowdMotion(*a, dt);
    } else {
      MoveStraight(*a, dt);
    }
  }
  focusCount_ = 0;
  ++stepCount_;
}

void NavigationService::ChooseStepRole(NavigationAgent& agent) {
  if (focusCount_ == 0 || farStride_ <= 1) {
    agent.far_ = false;
    SetStepRole(agent, kStepNear);
    return;
  }
  // A near agent turns far on its own step of the stride (crowd index modulo the
  // stride), so the far work is spread evenly over the steps; a far one is due again
  // when its catch-up is done.
  const uint32_t stride = static_cast<uint32_t>(farStride_);
  const bool due = agent.far_ ? stepCount_ >= agent.farDueStep_ && agent.catchUpSteps_ == 0
                              : (stepCount_ + static_cast<uint32_t>(agent.crowdIndex_)) % stride == 0;
  // A path being found is fetched by the next crowd step, which must include the agent.
  const bool waiting = agent.requestPending_ || PathPending(agent);
  if (!due) {
    SetStepRole(agent, agent.far_ && !waiting ? kStepWait : kStepNear);
    return;
  }
  const Vec3 here = agent.placedPosition_;
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < focusCount_; ++i) {
    const Vec3& f = focus_[static_cast<size_t>(i)];
    const float dx = here.x - f.x, dz = here.z - f.z;
    nearest = std::min(nearest, dx * dx + dz * dz);
  }
  const float r = agent.far_ ? nearRadius_ * kNearAgain : nearRadius_;
  const float farther = nearRadius_ * kFartherRadii;
  agent.far_ = !waiting && nearest > r * r;
  SetStepRole(agent, !agent.far_ ? kStepNear : nearest > farther * farther ? kStepFarther : kStepFar);
  if (agent.far_) {
    agent.stepStride_ = static_cast<int>(StrideOf(agent.stepRole_));
    agent.farDueStep_ = stepCount_ + static_cast<uint32_t>(agent.stepStride_);
  }
}

uint32_t NavigationService::StrideOf(unsigned char role) const {
  const uint32_t stride = static_cast<uint32_t>(farStride_);
  return role == kStepFarther ? kFartherSlowdown * stride : role == kStepFar ? stride : 1;
}

void NavigationService::StepCrowd(float dt) {
  dtCrowd* crowd = impl_->crowd;
  // The groups are gathered from the slot table in crowd order: the crowd's agents lie
  // in one array, so switching them walks it front to back instead of hopping through
  // every agent's component.
  for (auto& group : stepGroups_) group.clear();
  for (size_t i = 0; i < slotRoles_.size(); ++i) {
    if (slotRoles_[i] != kSlotFree) stepGroups_[slotRoles_[i]].push_back(static_cast<int>(i));
  }
  if (stepGroups_[kStepFar].empty() && stepGroups_[kStepFarther].empty() && stepGroups_[kStepWait].empty()) {
    crowd->update(dt, nullptr);
    return;
  }
  // The crowd steps only its active agents: the others are switched off around each
  // update (and back on at once, so nothing outside this function sees it). Only the
  // agents whose state changes between two updates are touched.
  auto setActive = [crowd](const std::vector<int>& group, bool on) {
    for (int index : group) crowd->getEditableAgent(index)->active = on;
  };
  bool on[kStepWait + 1] = {true, true, true, true};
  for (StepRole role : {kStepNear, kStepFar, kStepFarther}) {
    if (stepGroups_[role].empty()) continue;
    for (int other = kStepNear; other <= kStepWait; ++other) {
      const bool want = other == role;
      if (on[other] != want && !stepGroups_[static_cast<size_t>(other)].empty()) {
        setActive(stepGroups_[static_cast<size_t>(other)], want);
      }
      on[other] = want;
    }
    crowd->update(dt * static_cast<float>(StrideOf(role)), nullptr);
  }
  for (int other = kStepNear; other <= kStepWait; ++other) {
    if (!on[other]) setActive(stepGroups_[static_cast<size_t>(other)], true);
  }
}

void NavigationService::PrepareAgent(NavigationAgent& agent) {
  // Writes made through Fields() (scripts, the overlay) act like the calls.
  if (agent.destinationField_ != agent.destination_) {
    RequestDestination(agent, agent.destinationField_);
    agent.destinationField_ = agent.destination_;
  }
  if (agent.velocityField_ != agent.velocity_) SetVelocity(agent, agent.velocityField_);

  if (agent.crowdIndex_ >= 0) {
    const Vec3 here = agent.transform().position();
    if (HorizontalDistance(here, agent.placedPosition_) > kTeleportDistance) {
      // Moved by game code: continue from the new place.
      agent.placedPosition_ = here;
      if (PlaceInCrowd(agent, here) && agent.hasDestination_ && !agent.arrived_) Enqueue(agent);
    }
  }
  if (agent.isStopped != agent.wasStopped_) {
    agent.wasStopped_ = agent.isStopped;
    if (agent.crowdIndex_ >= 0) {
      if (agent.isStopped) {
        impl_->crowd->resetMoveTarget(agent.crowdIndex_);
      } else if (agent.hasDestination_ && !agent.arrived_) {
        Enqueue(agent);
      }
    }
  }
  if (agent.crowdIndex_ >= 0) {
    ChooseStepRole(agent);
    // The crowd reads an agent's parameters only when it steps it; a waiting agent's
    // are pushed on its own step.
    if (agent.stepRole_ != kStepWait) PushParameters(agent);
  }
}

void NavigationService::PushParameters(NavigationAgent& agent) {
  float maxSpeed = std::max(agent.speed, 0.0f);
  if (agent.autoBraking && agent.hasDestination_ && !agent.arrived_ && !PathPending(agent)) {
    maxSpeed = BrakingSpeed(maxSpeed, agent.acceleration, RemainingDistance(agent) - agent.stoppingDistance);
  }
  const bool changed = std::abs(maxSpeed - agent.appliedMaxSpeed_) > 0.01f ||
                       agent.radius != agent.appliedRadius_ || agent.height != agent.appliedHeight_ ||
                       agent.acceleration != agent.appliedAcceleration_ ||
                       agent.avoidanceQuality != agent.appliedQuality_ || agent.far_ != agent.appliedFar_;
  if (!changed) return;
  dtCrowdAgentParams p = impl_->crowd->getAgent(agent.crowdIndex_)->params;
  ApplyAgentShape(p, agent, maxSpeed, agent.far_);
  impl_->crowd->updateAgentParameters(agent.crowdIndex_, &p);
  agent.appliedMaxSpeed_ = maxSpeed;
  agent.appliedRadius_ = agent.radius;
  agent.appliedHeight_ = agent.height;
  agent.appliedAcceleration_ = agent.acceleration;
  agent.appliedQuality_ = agent.avoidanceQuality;
  agent.appliedFar_ = agent.far_;
}

void NavigationService::ApplyCrowdMotion(NavigationAgent& agent, float dt) {
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  if (agent.catchUpSteps_ > 0) {
    // The crowd's position, or a share of the way there for an agent stepped ahead.
    const Vec3 target = ToVec3(ag->npos);
    const Vec3 at = agent.catchUpSteps_ == 1
                        ? target
                        : agent.placedPosition_ +
                              (target - agent.placedPosition_) / static_cast<float>(agent.catchUpSteps_);
    --agent.catchUpSteps_;
    PlaceEntity(agent, at, ToVec3(ag->vel), dt);
  }
  const float left = RemainingDistance(agent);
  agent.remainingField_ = left;
  if (!agent.hasDestination_ || agent.arrived_ || agent.isStopped || agent.requestPending_) return;
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    agent.arrived_ = true;  // no way there; it stands where it is
    return;
  }
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  if (left <= std::max(agent.stoppingDistance, kArriveEpsilon)) {
    agent.arrived_ = true;
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
  }
}

void NavigationService::PlaceEntity(NavigationAgent& agent, const Vec3& position, const Vec3& velocity,
                                    float dt) {
  Vec3 p = position;
  // The one ground reading of the agent's step.
  if (auto h = mesh_->GroundHeight(p.x, p.z)) p.y = *h;
  // A standing agent leaves its entity (and the parts under it) untouched.
  Transform& t = agent.transform();
  if (t.position() != p) t.SetPosition(p);
  agent.placedPosition_ = p;
  agent.velocity_ = velocity;
  agent.velocityField_ = velocity;
  TurnAlong(agent, velocity, dt);
}

void NavigationService::MoveStraight(NavigationAgent& agent, float dt) {
  Transform& t = agent.transform();
  Vec3 here = t.position();
  Vec3 desired(0.0f);
  float distance = 0.0f;
  if (agent.hasDestination_ && !agent.arrived_ && !agent.isStopped) {
    Vec3 to = agent.destination_ - here;
    to.y = 0.0f;
    distance = glm::length(to);
    if (distance <= std::max(agent.stoppingDistance, kArriveEpsilon)) {
      agent.arrived_ = true;
    } else {
      float speed = std::max(agent.speed, 0.0f);
      if (agent.autoBraking)
        speed = BrakingSpeed(speed, agent.acceleration, distance - agent.stoppingDistance);
      desired = to / distance * speed;
    }
  }
  Vec3 v = agent.velocity_;
  v.y = 0.0f;
  v = math::MoveTowards(v, desired, std::max(agent.acceleration, 0.0f) * dt);
  Vec3 step = v * dt;
  if (!agent.arrived_ && agent.hasDestination_ && distance > 0.0f && glm::length(step) > distance) {
    step = step * (distance / glm::length(step));  // never past the destination
  }
  if (glm::length(step) > 0.0f) {
    here += step;
    t.SetPosition(here);
  }
  agent.placedPosition_ = here;
  agent.velocity_ = v;
  agent.velocityField_ = v;
  agent.remainingField_ = RemainingDistance(agent);
  TurnAlong(agent, v, dt);
}

void NavigationService::TurnAlong(NavigationAgent& agent, const Vec3& velocity, float dt) {
  if (!agent.updateRotation) return;
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  if (speed < kTurnMinSpeed) return;
  Transform& t = agent.transform();
  // Already along this very motion last step, and nothing else turned it since: there
  // is nothing to turn (a far agent keeps its crowd velocity over several steps).
  if (agent.facesAlong_ && velocity == agent.facedVelocity_ && t.rotation() == agent.turnedRotation_) return;
  agent.facesAlong_ = false;
  // The heading this service gave last time, unless something else turned the entity.
  float current = agent.turnedYaw_;
  if (t.rotation() != agent.turnedRotation_) {
    const Vec3 f = t.forward();
    current = std::atan2(f.x, f.z) * math::kRad2Deg;
  }
  const float target = std::atan2(velocity.x, velocity.z) * math::kRad2Deg;
  const float maxTurn = std::max(agent.angularSpeed, 0.0f) * dt;
  const float turn = math::Clamp(math::DeltaAngle(current, target), -maxTurn, maxTurn);
  if (turn == 0.0f && t.rotation() == agent.turnedRotation_) {  // already along the motion
    agent.facesAlong_ = true;
    agent.facedVelocity_ = velocity;
    return;
  }
  t.SetRotation(math::AngleAxis(current + turn, math::Up()));
  agent.turnedYaw_ = current + turn;
  agent.turnedRotation_ = t.rotation();
}

}  // namespace engine
