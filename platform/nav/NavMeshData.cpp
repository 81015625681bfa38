/*
 * Owns a finished Detour mesh, counts its occupied tiles and their polygons, and answers ground
 * heights. Heights come from the terrain samples, not from the mesh's polygons, so they also exist
 * where nothing is walkable.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <utility>

namespace engine {

NavMeshData::NavMeshData(dtNavMesh* mesh, TerrainData ground, NavMeshBuildSettings settings,
                         double buildSeconds)
    : mesh_(mesh), ground_(std::move(ground)), settings_(settings), buildSeconds_(buildSeconds) {
  ground_.obstacles.clear();
}

NavMeshData::~NavMeshData() { dtFreeNavMesh(mesh_); }

int NavMeshData::tileCount() const {
  if (!mesh_) return 0;
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) ++n;
  }
  return n;
}

int NavMeshData::polygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

std::optional<float> NavMeshData::GroundHeight(float worldX, float worldZ) const {
  const TerrainData& g = ground_;
  // Fewer than two samples on an axis make no cell, and the clamps below would give a negative
  // index.
  if (g.samplesX < 2 || g.samplesZ < 2 || !g.Contains(worldX, worldZ)) return std::nullopt;
  // On the cell's triangles (split from (x, z) to (x + 1, z + 1)), exactly where the
  // physics ground and the mesh builder put the surface.
  const float fx = (worldX - g.origin.x) / g.cellSize;
  const float fz = (worldZ - g.origin.z) / g.cellSize;
  // With 5 samples, fx = 4 on the far edge becomes x = 3 and tx = 1, so x + 1 is still a sample.
  const int x = std::min(static_cast<int>(fx), g.samplesX - 2);
  const int z = std::min(static_cast<int>(fz), g.samplesZ - 2);
  const float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
  const float h00 = g.SampleAt(x, z), h10 = g.SampleAt(x + 1, z);
  const float h01 = g.SampleAt(x, z + 1), h11 = g.SampleAt(x + 1, z + 1);
  // With h00 = 0, h10 = 1, h11 = 3, tx = 0.75 and tz = 0.25 the first form gives 0.75 + 0.5 =
  // 1.25. Both forms agree on the diagonal.
  const float h =
      tx >= tz ? h00 + (h10 - h00) * tx + (h11 - h10) * tz : h00 + (h01 - h00) * tz + (h11 - h01) * tx;
  return g.origin.y + h;
}

}  // namespace engine
