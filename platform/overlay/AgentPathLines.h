// AgentPathLines: where the navigation agents of the loaded scenes are going — each
// one's path corners, its destination and its velocity — as debug lines. Paths are
// asked of the scene's NavigationService a few agents per frame (a changed destination
// first) and kept between frames, so a crowd costs little to watch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class DebugLineBatch;
class NavigationAgent;

class AgentPathLines {
 public:
  // Refreshes at most `pathQueries` paths and appends every walking agent's lines.
  void Add(DebugLineBatch& out, int pathQueries = 16);
  void Clear() { paths_.clear(); }

  // Agents seen in the last Add, and the path corners known for one (empty if none).
  size_t agentCount() const { return agents_.size(); }
  const std::vector<Vec3>* CornersOf(const NavigationAgent& agent) const;

 private:
  struct Path {
    Ref<NavigationAgent> agent;
    Vec3 destination{0.0f};
    std::vector<Vec3> corners;
    uint64_t refreshedAt = 0;  // Add() call count
    bool known = false;
  };
  void Refresh(NavigationAgent& agent, Path& path);
  void Prune();

  std::vector<NavigationAgent*> agents_;
  std::vector<std::pair<uint64_t, Path*>> stale_;  // scratch: paths waiting for a refresh
  std::unordered_map<const NavigationAgent*, Path> paths_;
  uint64_t calls_ = 0;
};

}  // namespace engine
