/*
 * Turns the sample grid into ground height and slope at a world position; NormalAt works by
 * comparing four HeightAt results.
 */
#include "platform/core/TerrainData.h"

#include <cmath>

namespace engine {

float TerrainData::HeightAt(float worldX, float worldZ) const {
  if (samplesX <= 0 || samplesZ <= 0) return origin.y;
  const float fx = (worldX - origin.x) / cellSize;
  const float fz = (worldZ - origin.z) / cellSize;
  const int x0 = static_cast<int>(std::floor(fx));
  const int z0 = static_cast<int>(std::floor(fz));
  const float tx = fx - static_cast<float>(x0);
  const float tz = fz - static_cast<float>(z0);
  // SampleAt clamps indices, so past an edge both samples are equal and the edge height carries on
  // outward.
  const float h00 = SampleAt(x0, z0), h10 = SampleAt(x0 + 1, z0);
  const float h01 = SampleAt(x0, z0 + 1), h11 = SampleAt(x0 + 1, z0 + 1);
  const float a = h00 + (h10 - h00) * tx;
  const float b = h01 + (h11 - h01) * tx;
  return origin.y + a + (b - a) * tz;
}

Vec3 TerrainData::NormalAt(float worldX, float worldZ) const {
  const float e = cellSize;
  const float hl = HeightAt(worldX - e, worldZ), hr = HeightAt(worldX + e, worldZ);
  const float hd = HeightAt(worldX, worldZ - e), hu = HeightAt(worldX, worldZ + e);
  // With cells of 1 and ground rising 1 per cell along X, this is (-2, 2, 0) normalized, a 45
  // degree tilt.
  return glm::normalize(Vec3(hl - hr, 2.0f * e, hd - hu));
}

}  // namespace engine
