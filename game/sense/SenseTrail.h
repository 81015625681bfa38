// SenseTrail: the line the sense view lays on the ground from the lion to its target:
// the walkable path where the level has a navigation mesh, else a straight line; cut
// into short steps, each put on the ground (or on the water over it) and lifted clear
// of it so the drawn band is not swallowed by the terrain between samples.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {
class NavigationService;
struct TerrainData;
}  // namespace engine

class SenseTrail {
 public:
  static constexpr float kStep = 1.5f;  // metres between points
  static constexpr float kLift = 0.3f;  // metres over the ground
  static constexpr int kMaxPoints = 400;

  // Fills `out` (cleared first; `corners` is scratch). `nav` and `terrain` may be null.
  // Nothing is allocated once the vectors have grown to their use.
  static void Plan(const engine::NavigationService* nav, const engine::TerrainData* terrain,
                   const engine::Vec3& from, const engine::Vec3& to, std::vector<engine::Vec3>& corners,
                   std::vector<engine::Vec3>& out);
};
