/*
 * Builds the CPU side of a terrain's drawing data: mesh chunks, instance lists for each scenery
 * kind with bounding spheres, and an indexed water grid cut into tiles. Make creates one
 * TerrainParts and passes it through the helpers, which append to its lists. The instances and
 * spheres of a kind are pushed together, so entry i of one list belongs to entry i of the other.
 * The water lists stay empty unless the look draws water and some sample lies below the water
 * level.
 */
#include "platform/render/TerrainParts.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TerrainScenery.h"

namespace engine {

namespace {

// Side of a water tile in grid quads. Tiles at the far edges can be smaller: 40 quads split into
// 16, 16 and 8.
constexpr int kWaterTileQuads = 16;

// Whether any terrain sample within the box (and one cell around it) lies low enough
// for water to show over it.
bool AnyWetSample(const TerrainData& data, const Vec3& lo, const Vec3& hi) {
  // Floor, not a bare cast, which would round towards zero: with an origin of 0 and 2 m cells, a
  // position of -1 must give index -1.
  const auto index = [&](float world, float origin) {
    return static_cast<int>(std::floor((world - origin) / data.cellSize));
  };
  // These indices are not clamped. The water grid reaches past the outer samples, so SampleAt can
  // be asked for positions off the terrain.
  const int x0 = index(lo.x, data.origin.x) - 1, x1 = index(hi.x, data.origin.x) + 2;
  const int z0 = index(lo.z, data.origin.z) - 1, z1 = index(hi.z, data.origin.z) + 2;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      // The 0.3 margin must match the one in MakeWater, or tiles along the shore would be judged
      // differently from the grid's extent.
      if (data.SampleAt(x, z) < data.waterLevel + 0.3f) return true;
    }
  }
  return false;
}

// Measures one bounding sphere for each kind's mesh, then carries it through every instance's
// matrix instead of measuring each instance again.
void MakeScenery(const TerrainData& data, const TerrainLook& look, TerrainParts& parts) {
  std::vector<std::pair<Vec3, float>> kindBounds;
  for (int k = 0; k < static_cast<int>(SceneryKind::Count); ++k) {
    MeshData m = BuildSceneryMesh(static_cast<SceneryKind>(k));
    // The sphere is centred on the mesh's box and reaches its farthest vertex, so it encloses all
    // of them.
    const Vec3 c = (m.boundsMin + m.boundsMax) * 0.5f;
    float r = 0.0f;
    for (const auto& v : m.vertices) r = std::max(r, glm::length(v.position - c));
    kindBounds.push_back({c, r});
  }
  for (const SceneryInstance& s : PlaceTerrainScenery(data, look)) {
    const size_t k = static_cast<size_t>(s.kind);
    InstanceData inst;
    inst.model = s.model;
    inst.color = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    inst.stripe = Vec4(0.0f);
    inst.stripeParams = Vec4(0.0f);
    parts.scenery[k].push_back(inst);
    // The first three matrix columns have the axis scales as their lengths. The largest keeps the
    // sphere big enough under uneven scaling: scales of 1, 2 and 1.5 double the radius.
    const float scale = std::max(
        {glm::length(Vec3(s.model[0])), glm::length(Vec3(s.model[1])), glm::length(Vec3(s.model[2]))});
    parts.spheres[k].push_back(
        Vec4(Vec3(s.model * Vec4(kindBounds[k].first, 1.0f)), kindBounds[k].second * scale));
  }
}

void MakeWater(const TerrainData& data, TerrainParts& parts) {
  // Texel centres of the height texture sit on the samples.
  const float sx = data.sizeX(), sz = data.sizeZ();
  // Half a cell of border on each side: with a size of 2 m and 1 m cells the rectangle is 3 m
  // wide, and the sample at the origin maps to 0.5/3, the centre of the first of three texels.
  const float hx = data.cellSize * 0.5f;
  parts.heightRect =
      Vec4(data.origin.x - hx, data.origin.z - hx, 1.0f / (sx + data.cellSize), 1.0f / (sz + data.cellSize));

  // A grid over the wet part of the terrain only.
  float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
  // The bounds start inverted and need at least one wet sample to become real. Make ensures that
  // by calling this only when the lowest height is under the water level.
  for (int z = 0; z < data.samplesZ; ++z) {
    for (int x = 0; x < data.samplesX; ++x) {
      if (data.SampleAt(x, z) < data.waterLevel + 0.3f) {
        const float wx = data.origin.x + static_cast<float>(x) * data.cellSize;
        const float wz = data.origin.z + static_cast<float>(z) * data.cellSize;
        minX = std::min(minX, wx);
        maxX = std::max(maxX, wx);
        minZ = std::min(minZ, wz);
        maxZ = std::max(maxZ, wz);
      }
    }
  }
  minX -= data.cellSize * 2;
  minZ -= data.cellSize * 2;
  maxX += data.cellSize * 2;
  maxZ += data.cellSize * 2;
  // Quads are about 2 units wide until the cap: an extent of 100 gives 50 quads, while 500 stops
  // at 160 quads of about 3.1.
  const int nx = std::clamp(static_cast<int>((maxX - minX) / 2.0f), 2, 160);
  const int nz = std::clamp(static_cast<int>((maxZ - minZ) / 2.0f), 2, 160);
  std::vector<Vec2>& verts = parts.waterVertices;
  verts.reserve(static_cast<size_t>((nx + 1) * (nz + 1)));
  for (int z = 0; z <= nz; ++z) {
    for (int x = 0; x <= nx; ++x) {
      // Vertices go row by row, so vertex (x, z) has index z * (nx + 1) + x, which the tile loop
      // below relies on.
      verts.push_back({minX + (maxX - minX) * static_cast<float>(x) / static_cast<float>(nx),
                       minZ + (maxZ - minZ) * static_cast<float>(z) / static_cast<float>(nz)});
    }
  }
  // The grid in tiles, each culled on its own; tiles over dry ground only are left out.
  std::vector<uint32_t>& idx = parts.waterIndices;
  const float stepX = (maxX - minX) / static_cast<float>(nx), stepZ = (maxZ - minZ) / static_cast<float>(nz);
  for (int tz = 0; tz < nz; tz += kWaterTileQuads) {
    for (int tx = 0; tx < nx; tx += kWaterTileQuads) {
      const int ex = std::min(nx, tx + kWaterTileQuads), ez = std::min(nz, tz + kWaterTileQuads);
      const Vec3 lo(minX + stepX * static_cast<float>(tx), data.waterLevel - 0.1f,
                    minZ + stepZ * static_cast<float>(tz));
      const Vec3 hi(minX + stepX * static_cast<float>(ex), data.waterLevel + 0.1f,
                    minZ + stepZ * static_cast<float>(ez));
      if (!AnyWetSample(data, lo, hi)) continue;
      // A tile's indices are contiguous, so its first index and count are enough to draw it alone.
      TerrainWaterTile tile{idx.size(), 0, lo, hi};
      for (int z = tz; z < ez; ++z) {
        for (int x = tx; x < ex; ++x) {
          const uint32_t a = static_cast<uint32_t>(z * (nx + 1) + x), b = a + 1;
          const uint32_t c = a + static_cast<uint32_t>(nx + 1), d = c + 1;
          // Both triangles wind counterclockwise seen from above. With nx = 2 the first quad has a
          // = 0, b = 1, c = 3, d = 4.
          idx.insert(idx.end(), {a, c, b, b, c, d});
        }
      }
      tile.indexCount = idx.size() - tile.firstIndex;
      parts.waterTiles.push_back(tile);
    }
  }
}

}  // namespace

std::unique_ptr<TerrainParts> TerrainParts::Make(const TerrainData& data, const TerrainLook& look) {
  auto parts = std::make_unique<TerrainParts>();
  parts->chunks = BuildTerrainMesh(data, look);
  MakeScenery(data, look, *parts);
  parts->waterLevel = data.waterLevel;
  // The empty check must come before min_element, whose result on an empty range cannot be
  // dereferenced.
  if (look.drawWater && data.samplesX > 1 && data.samplesZ > 1 && !data.heights.empty()) {
    const float lowest = *std::min_element(data.heights.begin(), data.heights.end());
    if (data.waterLevel > lowest) {
      parts->water = true;
      MakeWater(data, *parts);
    }
  }
  return parts;
}

}  // namespace engine
