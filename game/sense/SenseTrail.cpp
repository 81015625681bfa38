#include "game/sense/SenseTrail.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TerrainData.h"
#include "platform/nav/NavigationService.h"

namespace {

float GroundAt(const engine::TerrainData* terrain, const engine::Vec3& p) {
  if (!terrain || !terrain->Contains(p.x, p.z)) return p.y;
  return std::max(terrain->HeightAt(p.x, p.z), terrain->waterLevel);
}

}  // namespace

void SenseTrail::Plan(const engine::NavigationService* nav, const engine::TerrainData* terrain,
                      const engine::Vec3& from, const engine::Vec3& to, std::vector<engine::Vec3>& corners,
                      std::vector<engine::Vec3>& out) {
  out.clear();
  if (!nav || !nav->CalculatePath(from, to, corners) || corners.size() < 2) {
    corners.clear();
    corners.push_back(from);
    corners.push_back(to);
  }
  // The path ends on walkable ground next to the target; the trail ends at its feet.
  corners.back().x = to.x;
  corners.back().z = to.z;
  // Over a long way the steps grow so the line still fits.
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  const float step = std::max(kStep, length / static_cast<float>(kMaxPoints - 1));
  auto put = [&](engine::Vec3 p) {
    p.y = GroundAt(terrain, p) + kLift;
    out.push_back(p);
  };
  put(corners.front());
  float carried = 0.0f;  // metres walked since the last point
  for (size_t i = 1; i < corners.size(); ++i) {
    const engine::Vec3 a = corners[i - 1], b = corners[i];
    const float span = glm::length(b - a);
    if (span < 1e-4f) continue;
    float at = step - carried;
    while (at < span && static_cast<int>(out.size()) < kMaxPoints - 1) {
      put(a + (b - a) * (at / span));
      at += step;
    }
    carried = span - (at - step);
  }
  // A last step shorter than a third would fold the band's end over: move it instead.
  const engine::Vec3 end = corners.back();
  const engine::Vec3 gap = end - out.back();
  if (out.size() > 1 && gap.x * gap.x + gap.z * gap.z < step * step * 0.09f) out.pop_back();
  put(end);
}
