#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace engine {

float ValueNoise(float x, float z, uint32_t seed) {
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = x - fx, tz = z - fz;
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  auto h = [seed](int a, int b) {
    return Hash01(static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^ seed);
  };
  const float a = h(ix, iz), b = h(ix + 1, iz), c = h(ix, iz + 1), d = h(ix + 1, iz + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

Vec3 TerrainColorAt(const TerrainData& data, const TerrainLook& look, const Vec3& p, const Vec3& n) {
  // Patches of green and straw, larger and smaller, so the plain is never one colour.
  const float patches = 0.65f * ValueNoise(p.x * 0.018f, p.z * 0.018f, 101) +
                        0.35f * ValueNoise(p.x * 0.07f, p.z * 0.07f, 202);
  const float greenness = math::Clamp01((patches - 0.42f) * 3.0f);
  Vec3 c = glm::mix(look.dryGrass, look.grass, greenness);
  const float aboveWater = p.y - data.waterLevel;
  if (data.waterLevel > -999.0f) {
    // Greener near water, sand on the shore, darker wet sand below the surface.
    c = glm::mix(c, look.grass * 0.9f, math::Clamp01(1.0f - (aboveWater - 1.0f) / 5.0f) * 0.5f);
    c = glm::mix(c, look.sand, math::Clamp01(1.0f - (aboveWater - 0.2f) / 0.9f));
    if (aboveWater < 0.0f) c = look.sand * 0.75f;
  }
  const float steep = 1.0f - n.y;
  c = glm::mix(c, look.rock, math::Clamp01((steep - 0.22f) * 6.0f));
  return c;
}

std::vector<TerrainChunk> BuildTerrainMesh(const TerrainData& data, const TerrainLook& look, int chunkCells) {
  std::vector<TerrainChunk> chunks;
  if (data.samplesX < 2 || data.samplesZ < 2 ||
      data.heights.size() < static_cast<size_t>(data.samplesX) * static_cast<size_t>(data.samplesZ)) {
    return chunks;
  }
  // At most 200 cells a side: metre-sized facets are too small to read as low-poly and
  // cost more than they show.
  const int step = std::max(1, (std::max(data.samplesX, data.samplesZ) - 1 + 199) / 200);
  const int cellsX = (data.samplesX - 1) / step, cellsZ = (data.samplesZ - 1) / step;
  auto vertex = [&](int cx, int cz) {
    const int sx = cx * step, sz = cz * step;
    return Vec3(data.origin.x + static_cast<float>(sx) * data.cellSize, data.SampleAt(sx, sz),
                data.origin.z + static_cast<float>(sz) * data.cellSize);
  };
  for (int z0 = 0; z0 < cellsZ; z0 += chunkCells) {
    for (int x0 = 0; x0 < cellsX; x0 += chunkCells) {
      TerrainChunk chunk;
      const int x1 = std::min(cellsX, x0 + chunkCells), z1 = std::min(cellsZ, z0 + chunkCells);
      const int w = x1 - x0 + 1;
      MeshData& m = chunk.mesh;
      m.vertices.reserve(static_cast<size_t>(w * (z1 - z0 + 1)));
      for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
          const Vec3 p = vertex(x, z);
          const Vec3 n = data.NormalAt(p.x, p.z);
          // Each triangle takes the colour of its last corner, so the corners' small
          // random shades read as a patchwork of facets.
          const uint32_t k = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(z) * 40503u;
          const Vec3 col = TerrainColorAt(data, look, p, n) * (0.94f + 0.09f * Hash01(k));
          m.vertices.push_back({p, n, col});
        }
      }
      m.indices.reserve(static_cast<size_t>((x1 - x0) * (z1 - z0) * 6));
      for (int z = 0; z < z1 - z0; ++z) {
        for (int x = 0; x < x1 - x0; ++x) {
          const uint32_t a = static_cast<uint32_t>(z * w + x), b = a + 1;
          const uint32_t d = a + static_cast<uint32_t>(w), c = d + 1;
          // Alternate the diagonal so the facets do not all lean one way; wound so the
          // normal points up.
          if (((x + x0 + z + z0) & 1) != 0) {
            m.indices.insert(m.indices.end(), {a, d, b, b, d, c});
          } else {
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
          }
        }
      }
      m.ComputeBounds();
      chunks.push_back(std::move(chunk));
    }
  }
  return chunks;
}

}  // namespace engine
