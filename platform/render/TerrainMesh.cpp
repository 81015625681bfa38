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
  // Patches of green and straw, larger and smaller, so the plain is never one colour,
  // with bare earth here and there.
  const float patches =
      0.6f * ValueNoise(p.x * 0.02f, p.z * 0.02f, 101) + 0.4f * ValueNoise(p.x * 0.08f, p.z * 0.08f, 202);
  const float greenness = math::Clamp01((patches - 0.5f) * 2.4f);
  Vec3 c = glm::mix(look.dryGrass, look.grass, greenness);
  const float bare = math::Clamp01((ValueNoise(p.x * 0.05f + 31.0f, p.z * 0.05f, 303) - 0.72f) * 5.0f);
  c = glm::mix(c, look.earth, bare * 0.8f);
  const float aboveWater = p.y - data.waterLevel;
  if (data.waterLevel > -999.0f) {
    // A green fringe and sand at the shore, darker wet sand below the surface.
    c = glm::mix(c, look.grass * 0.92f, math::Clamp01(1.0f - (aboveWater - 0.35f) / 0.3f) * 0.5f);
    c = glm::mix(c, look.sand, math::Clamp01(1.0f - (aboveWater - 0.1f) / 0.35f));
    if (aboveWater < 0.0f) c = look.sand * 0.72f;
  }
  const float steep = 1.0f - n.y;
  c = glm::mix(c, look.rock, math::Clamp01((steep - 0.2f) * 5.0f));
  return c;
}

namespace {

// One chunk at `stride` grid steps per cell: the grid, then the skirt.
MeshData ChunkMesh(const TerrainData& data, const TerrainLook& look, int step, int x0, int z0, int x1, int z1,
                   int stride) {
  auto vertex = [&](int cx, int cz) {
    const int sx = cx * step, sz = cz * step;
    return Vec3(data.origin.x + static_cast<float>(sx) * data.cellSize, data.SampleAt(sx, sz),
                data.origin.z + static_cast<float>(sz) * data.cellSize);
  };
  std::vector<int> xs, zs;
  for (int x = x0; x < x1; x += stride) xs.push_back(x);
  xs.push_back(x1);
  for (int z = z0; z < z1; z += stride) zs.push_back(z);
  zs.push_back(z1);
  const int w = static_cast<int>(xs.size());
  MeshData m;
  m.vertices.reserve(xs.size() * zs.size());
  for (int z : zs) {
    for (int x : xs) {
      const Vec3 p = vertex(x, z);
      const Vec3 n = data.NormalAt(p.x, p.z);
      // Each triangle takes the colour of its last corner, so the corners' small
      // random shades read as a patchwork of facets.
      const uint32_t k = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(z) * 40503u;
      const Vec3 col = TerrainColorAt(data, look, p, n) * (0.9f + 0.14f * Hash01(k));
      m.vertices.push_back({p, n, col});
    }
  }
  for (int zi = 0; zi + 1 < static_cast<int>(zs.size()); ++zi) {
    for (int xi = 0; xi + 1 < w; ++xi) {
      const uint32_t a = static_cast<uint32_t>(zi * w + xi), b = a + 1;
      const uint32_t d = a + static_cast<uint32_t>(w), c = d + 1;
      // Alternate the diagonal so the facets do not all lean one way; wound so the
      // normal points up.
      if (((xs[static_cast<size_t>(xi)] / stride + zs[static_cast<size_t>(zi)] / stride) & 1) != 0) {
        m.indices.insert(m.indices.end(), {a, d, b, b, d, c});
      } else {
        m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
      }
    }
  }
  // The skirt: each edge vertex again, lower, joined to the edge by a strip facing out.
  const float drop = std::max(0.6f, data.cellSize * static_cast<float>(step * stride) * 0.5f);
  auto skirt = [&](const std::vector<uint32_t>& edge) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (uint32_t i : edge) {
      MeshVertex v = m.vertices[i];
      v.position.y -= drop;
      m.vertices.push_back(v);
    }
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
      const uint32_t a = edge[i], b = edge[i + 1], c = base + static_cast<uint32_t>(i + 1),
                     d = base + static_cast<uint32_t>(i);
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  };
  const int h = static_cast<int>(zs.size());
  std::vector<uint32_t> south, north, west, east;
  for (int xi = 0; xi < w; ++xi) {
    south.push_back(static_cast<uint32_t>(xi));
    north.push_back(static_cast<uint32_t>((h - 1) * w + (w - 1 - xi)));
  }
  for (int zi = 0; zi < h; ++zi) {
    east.push_back(static_cast<uint32_t>(zi * w + (w - 1)));
    west.push_back(static_cast<uint32_t>((h - 1 - zi) * w));
  }
  // Walk each edge so the strip winds outwards (the renderer culls the other side).
  skirt(south);
  skirt(east);
  skirt(north);
  skirt(west);
  m.ComputeBounds();
  return m;
}

}  // namespace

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
  for (int z0 = 0; z0 < cellsZ; z0 += chunkCells) {
    for (int x0 = 0; x0 < cellsX; x0 += chunkCells) {
      const int x1 = std::min(cellsX, x0 + chunkCells), z1 = std::min(cellsZ, z0 + chunkCells);
      TerrainChunk chunk;
      chunk.mesh = ChunkMesh(data, look, step, x0, z0, x1, z1, 1);
      chunk.coarse = ChunkMesh(data, look, step, x0, z0, x1, z1, 2);
      chunks.push_back(std::move(chunk));
    }
  }
  return chunks;
}

}  // namespace engine
