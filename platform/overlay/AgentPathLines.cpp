/*
 * Collects the enabled agents of the loaded scenes on each call, spends a limited number of path
 * queries on them, then draws from whatever corners are cached. The cache is keyed by agent
 * address, and the Ref stored in each entry tells whether that address still belongs to the agent
 * it was made for.
 */
#include "platform/overlay/AgentPathLines.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/overlay/DebugLineBatch.h"
#include "platform/overlay/OverlayModel.h"

namespace engine {

namespace {
constexpr float kLift = 0.25f;
const Vec3 kPath{1.0f, 0.85f, 0.15f};
const Vec3 kDestination{1.0f, 0.45f, 0.1f};
const Vec3 kVelocity{0.95f, 0.3f, 0.95f};
const Vec3 kUp{0.0f, kLift, 0.0f};
}  // namespace

const std::vector<Vec3>* AgentPathLines::CornersOf(const NavigationAgent& agent) const {
  // Null means no entry for this agent. A non-null list can still be empty, when the agent has
  // been seen but no query budget has reached it yet.
  auto it = paths_.find(&agent);
  return it != paths_.end() && it->second.agent.Get() == &agent ? &it->second.corners : nullptr;
}

void AgentPathLines::Refresh(NavigationAgent& agent, Path& path) {
  path.corners.clear();
  path.destination = agent.destination();
  path.refreshedAt = calls_;
  path.known = true;
  const Vec3 from = agent.transform().position();
  NavigationService* nav = agent.scene().FindService<NavigationService>();
  if (!nav || !nav->hasNavMesh() || !nav->CalculatePath(from, agent.destination(), path.corners)) {
    // Without a mesh the agent walks straight there.
    path.corners.assign({from, agent.destination()});
  }
}

void AgentPathLines::Prune() {
  for (auto it = paths_.begin(); it != paths_.end();) {
    it = it->second.agent.Get() == it->first ? std::next(it) : paths_.erase(it);
  }
}

void AgentPathLines::Add(DebugLineBatch& out, int pathQueries) {
  ++calls_;
  agents_.clear();
  for (Scene* s : OverlayModel::Scenes()) {
    s->ForEachEntity([&](Entity& e) {
      if (!e.activeInHierarchy()) return;
      if (auto* a = e.GetComponent<NavigationAgent>(); a && a->isActiveAndEnabled()) agents_.push_back(a);
    });
  }
  if (calls_ % 64 == 0) Prune();

  // A new or changed destination is looked up at once; the rest take turns, stalest first.
  std::vector<std::pair<uint64_t, Path*>>& stale = stale_;
  stale.clear();
  int budget = pathQueries;
  for (NavigationAgent* a : agents_) {
    if (!a->hasDestination()) continue;
    Path& p = paths_[a];
    // True for a fresh entry and for one left by a destroyed agent whose address was reused; the
    // reset keeps the new agent from inheriting old corners.
    if (p.agent.Get() != a) {
      p = Path{};
      p.agent = a;
    }
    if (!p.known || p.destination != a->destination()) {
      // With a budget of 16 and 20 changed destinations, the last four fail this test and are
      // tried again on the next call.
      if (budget > 0) {
        Refresh(*a, p);
        --budget;
      }
    } else {
      // Pointers to unordered_map elements survive rehashing, so later insertions in this loop
      // leave them valid.
      stale.push_back({p.refreshedAt, &p});
    }
  }
  // Only the n oldest need sorting. With 40 settled agents and 16 queries per call, each path is
  // renewed within three calls.
  if (budget > 0 && !stale.empty()) {
    const size_t n = std::min(stale.size(), static_cast<size_t>(budget));
    std::partial_sort(stale.begin(), stale.begin() + static_cast<std::ptrdiff_t>(n), stale.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < n; ++i) Refresh(*stale[i].second->agent.Get(), *stale[i].second);
  }

  for (NavigationAgent* a : agents_) {
    const Vec3 at = a->transform().position();
    out.Add(at + kUp, at + kUp + a->velocity() * 0.5f, kVelocity);
    if (!a->hasDestination() || a->arrived()) continue;
    auto it = paths_.find(a);
    if (it != paths_.end() && it->second.known && it->second.corners.size() >= 2) {
      const std::vector<Vec3>& c = it->second.corners;
      // From where the agent stands now to the corners still ahead of it.
      size_t next = 1;
      // Corner 0 is where the path began. In a five-corner path, an agent within 0.5 of corner 2
      // gets next = 3; stopping before the last corner keeps next a valid index.
      for (size_t i = 1; i + 1 < c.size(); ++i) {
        if (glm::length(c[i] - at) < 0.5f) next = i + 1;
      }
      out.Add(at + kUp, c[next] + kUp, kPath);
      for (size_t i = next; i + 1 < c.size(); ++i) out.Add(c[i] + kUp, c[i + 1] + kUp, kPath);
    }
    out.Cross(a->destination() + kUp, 0.8f, kDestination);
  }
}

}  // namespace engine
