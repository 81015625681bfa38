// NavMeshBuilder: turns a world's terrain samples and obstacles into a tiled Detour
// navigation mesh. Build() is a pure function of its inputs: it touches no scene or
// global state, so the scene loader runs it on its worker thread. Ground under the
// water level and the footprints of obstacles (eroded by the agent radius) are not
// walkable. Recast's own messages go to engine::Log, prefixed with the context name.
#pragma once

#include <memory>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/TerrainData.h"

namespace engine {

class NavMeshData;

struct NavMeshBuildSettings {
  // Voxel size: horizontal cell and vertical step, metres.
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  // The largest agent the mesh is made for: it keeps this clearance from obstacles
  // and water, fits under `agentHeight`, steps up `agentMaxClimb`, walks slopes up to
  // `agentMaxSlopeDegrees`.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.6f;
  float agentMaxSlopeDegrees = 45.0f;
  // Cells per tile side; tiles are built independently (and in parallel). A polygon
  // never spans more than a tile. Recast's height-detail triangulation tests for
  // collinear points with a fixed tolerance, while the rounding of its sample positions
  // grows with the polygon's size: over the rolling savanna, tile-sized polygons of 64
  // cells (19 m) made broken detail triangles, which it dropped with a warning. 32-cell
  // tiles (9.6 m) build clean.
  int tileSizeCells = 32;
  // Islands smaller than this many cells (squared side) are dropped.
  float regionMinSize = 8.0f;
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;  // metres
  float edgeMaxError = 1.3f;    // cells
  // Height detail: sample spacing in cells, allowed error in cell heights.
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
  // Worker threads for the tiles; 0 picks from the machine (at most 4).
  int threads = 0;
};

class NavMeshBuilder {
 public:
  // Returns null (with a logged error naming `context`) when the input cannot make a
  // mesh. `progress` goes from 0 to 1 as tiles finish.
  static std::shared_ptr<NavMeshData> Build(const TerrainData& terrain, const NavMeshBuildSettings& settings,
                                            LoadProgress& progress, const std::string& context = "navmesh");
  static std::shared_ptr<NavMeshData> Build(const TerrainData& terrain,
                                            const NavMeshBuildSettings& settings = NavMeshBuildSettings());
};

}  // namespace engine
