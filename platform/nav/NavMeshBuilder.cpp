/*
 * Builds a tiled Detour navigation mesh from a terrain height grid and its obstacles. Build checks
 * the input, turns obstacles into footprints and settings into a Recast config, then lets several
 * threads run BuildTile, which takes one tile from triangles through height field, regions,
 * contours and polygons to a packed buffer. The threads share the BuildInput read-only and write
 * to separate TileOutput slots. After they are joined, one thread adds the buffers to the mesh and
 * hands it to a NavMeshData with a copy of the ground.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/RecastLogContext.h"

namespace engine {
namespace {

// Polygon flag every walkable polygon carries; the query filter asks for it.
constexpr unsigned short kWalkableFlag = 1;
// Detour refuses to pack polygons with more vertices than its own limit, which is also 6.
constexpr int kVertsPerPoly = 6;

// One overload per Recast type, so that each early return in BuildTile frees what it holds with
// the matching function.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// An obstacle's footprint in world space, checked once before the tiles are built.
struct Footprint {
  // Selects the shape fields in use: base and radius for a cylinder, corners for a box. The height
  // range and the min/max bounds are filled for both.
  bool cylinder = true;
  float base[3] = {0, 0, 0};
  float radius = 0;
  float corners[12] = {};  // box: four (x, y, z) corners
  float hmin = 0, hmax = 0;
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

// Filled before the workers start and only read by them. The pointers refer to the caller's
// objects, which stay valid because Build joins its threads before it returns.
struct BuildInput {
  const TerrainData* terrain = nullptr;
  const NavMeshBuildSettings* settings = nullptr;
  rcConfig config{};
  float tileWorld = 0;
  int tilesX = 0, tilesZ = 0;
  float obstacleTop = 0;
  std::vector<Footprint> footprints;
};

// A null data pointer means the tile failed or has nothing walkable; BuildTile's return value
// tells the two apart. The buffer comes from Detour and is owned here until the mesh accepts it.
struct TileOutput {
  unsigned char* data = nullptr;
  int size = 0;
};

// Per-thread buffers, reused from tile to tile.
struct Scratch {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

bool ValidateSettings(const NavMeshBuildSettings& s, const std::string& context) {
  struct Check {
    const char* name;
    float value;
    bool ok;
  };
  const Check checks[] = {
      {"cellSize", s.cellSize, s.cellSize > 0.01f},
      {"cellHeight", s.cellHeight, s.cellHeight > 0.01f},
      {"agentRadius", s.agentRadius, s.agentRadius >= 0.0f},
      {"agentHeight", s.agentHeight, s.agentHeight > 0.0f},
      {"agentMaxClimb", s.agentMaxClimb, s.agentMaxClimb >= 0.0f},
      {"agentMaxSlopeDegrees", s.agentMaxSlopeDegrees,
       s.agentMaxSlopeDegrees > 0.0f && s.agentMaxSlopeDegrees < 90.0f},
      {"tileSizeCells", static_cast<float>(s.tileSizeCells),
       s.tileSizeCells >= 16 && s.tileSizeCells <= 1024},
      {"edgeMaxLength", s.edgeMaxLength, s.edgeMaxLength >= 0.0f},
      {"edgeMaxError", s.edgeMaxError, s.edgeMaxError > 0.0f},
  };
  for (const Check& c : checks) {
    // The range tests already reject NaN, since comparisons with it are false; isfinite also stops
    // an infinity that passes a one-sided test such as cellSize > 0.01.
    if (!c.ok || !std::isfinite(c.value)) {
      Log::Errorf("navmesh %s: setting %s has an unusable value %g", context.c_str(), c.name,
                  static_cast<double>(c.value));
      return false;
    }
  }
  return true;
}

bool ValidateTerrain(const TerrainData& t, const std::string& context) {
  if (t.samplesX < 2 || t.samplesZ < 2) {
    Log::Errorf("navmesh %s: terrain needs at least 2x2 samples (samplesX=%d, samplesZ=%d)", context.c_str(),
                t.samplesX, t.samplesZ);
    return false;
  }
  // Widened before multiplying, so that large sample counts do not overflow int.
  const size_t expected = static_cast<size_t>(t.samplesX) * static_cast<size_t>(t.samplesZ);
  if (t.heights.size() != expected) {
    Log::Errorf("navmesh %s: terrain heights has %zu values, samplesX*samplesZ is %zu", context.c_str(),
                t.heights.size(), expected);
    return false;
  }
  if (!(t.cellSize > 0.0f) || !std::isfinite(t.cellSize) || !math::IsFinite(t.origin)) {
    Log::Errorf("navmesh %s: terrain cellSize (%g) or origin is not usable", context.c_str(),
                static_cast<double>(t.cellSize));
    return false;
  }
  for (size_t i = 0; i < t.heights.size(); ++i) {
    if (!std::isfinite(t.heights[i])) {
      // Heights are stored row by row along x: with samplesX = 5, index 7 is x = 2, z = 1.
      Log::Errorf("navmesh %s: terrain heights[%zu] (x=%zu, z=%zu) is not a number", context.c_str(), i,
                  i % static_cast<size_t>(t.samplesX), i / static_cast<size_t>(t.samplesX));
      return false;
    }
  }
  return true;
}

// Obstacles become footprints; a broken one is skipped with a warning naming it.
void CollectFootprints(const TerrainData& t, const std::string& context, BuildInput& in) {
  in.footprints.reserve(t.obstacles.size());
  for (size_t i = 0; i < t.obstacles.size(); ++i) {
    const Obstacle& o = t.obstacles[i];
    const bool cylinder = o.shape == Obstacle::Shape::Cylinder;
    // A cylinder uses x as its radius and y as its half height; z is not looked at.
    const bool sizeOk = cylinder ? o.halfExtents.x > 0.0f && o.halfExtents.y > 0.0f
                                 : o.halfExtents.x > 0.0f && o.halfExtents.y > 0.0f && o.halfExtents.z > 0.0f;
    if (!math::IsFinite(o.center) || !math::IsFinite(o.halfExtents) || !std::isfinite(o.yawDegrees) ||
        !sizeOk) {
      Log::Warningf("navmesh %s: obstacles[%zu] (%s) has a broken position or size; left out",
                    context.c_str(), i, o.kind.c_str());
      continue;
    }
    Footprint f;
    f.cylinder = cylinder;
    // The base sits on the ground at its centre; on a slope the ground at its rim is
    // lower, so the footprint reaches a little below the base.
    const float reach = cylinder ? o.halfExtents.x : std::max(o.halfExtents.x, o.halfExtents.z);
    const float below = reach + 1.0f;
    // The centre's y is the base, so the top is two half heights above it. A cylinder of radius 2
    // and half height 3 at y = 10 covers 7 to 16.
    f.hmin = o.center.y - below;
    f.hmax = o.center.y + 2.0f * o.halfExtents.y;
    in.obstacleTop = std::max(in.obstacleTop, f.hmax);
    if (cylinder) {
      f.base[0] = o.center.x;
      f.base[1] = f.hmin;
      f.base[2] = o.center.z;
      f.radius = o.halfExtents.x;
      f.minX = o.center.x - f.radius;
      f.maxX = o.center.x + f.radius;
      f.minZ = o.center.z - f.radius;
      f.maxZ = o.center.z + f.radius;
    } else {
      // A positive yaw turns +Z towards +X.
      const float yaw = o.yawDegrees * math::kDeg2Rad;
      const float c = std::cos(yaw), s = std::sin(yaw);
      // The corners go round the outline in order, as the convex polygon marking needs; swapping
      // two would cross the sides.
      const float lx[4] = {-o.halfExtents.x, o.halfExtents.x, o.halfExtents.x, -o.halfExtents.x};
      const float lz[4] = {-o.halfExtents.z, -o.halfExtents.z, o.halfExtents.z, o.halfExtents.z};
      // Starts inverted, so that the first corner sets all four bounds.
      f.minX = f.minZ = 1e30f;
      f.maxX = f.maxZ = -1e30f;
      for (int k = 0; k < 4; ++k) {
        // At a yaw of 90 degrees (c = 0, s = 1) the local offset x = 0, z = 1 becomes x = 1, z = 0
        // in the world.
        const float wx = o.center.x + lx[k] * c + lz[k] * s;
        const float wz = o.center.z - lx[k] * s + lz[k] * c;
        f.corners[k * 3 + 0] = wx;
        f.corners[k * 3 + 1] = f.hmin;
        f.corners[k * 3 + 2] = wz;
        f.minX = std::min(f.minX, wx);
        f.maxX = std::max(f.maxX, wx);
        f.minZ = std::min(f.minZ, wz);
        f.maxZ = std::max(f.maxZ, wz);
      }
    }
    in.footprints.push_back(f);
  }
}

// Copies the terrain triangles under the tile (with its border) into the scratch.
void GatherGround(const BuildInput& in, const float* bmin, const float* bmax, Scratch& s, float& minY,
                  float& maxY) {
  const TerrainData& t = *in.terrain;
  const auto clampIndex = [](int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); };
  // The range takes one sample more than needed on each side and is then clamped to the grid. With
  // a cell size of 2 and origin 0, bounds of 5 to 9 give samples 1 to 6, which lie at 2 to 12.
  const int x0 =
      clampIndex(static_cast<int>(std::floor((bmin[0] - t.origin.x) / t.cellSize)) - 1, t.samplesX);
  const int x1 = clampIndex(static_cast<int>(std::ceil((bmax[0] - t.origin.x) / t.cellSize)) + 1, t.samplesX);
  const int z0 =
      clampIndex(static_cast<int>(std::floor((bmin[2] - t.origin.z) / t.cellSize)) - 1, t.samplesZ);
  const int z1 = clampIndex(static_cast<int>(std::ceil((bmax[2] - t.origin.z) / t.cellSize)) + 1, t.samplesZ);
  s.verts.clear();
  s.tris.clear();
  minY = 1e30f;
  maxY = -1e30f;
  // Samples per row of the copied patch; the triangle indices below count in this patch, not in
  // the whole terrain.
  const int w = x1 - x0 + 1;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float y = t.origin.y + t.SampleAt(x, z);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      s.verts.push_back(t.origin.x + static_cast<float>(x) * t.cellSize);
      s.verts.push_back(y);
      s.verts.push_back(t.origin.z + static_cast<float>(z) * t.cellSize);
    }
  }
  // Two triangles per cell split from sample (x, z) to (x + 1, z + 1), as the physics
  // ground is, wound so that their normals point up.
  for (int z = 0; z < z1 - z0; ++z) {
    for (int x = 0; x < x1 - x0; ++x) {
      // Example: in a patch 3 samples wide, the cell at x = 1, z = 0 has p00 = 1, p10 = 2, p01 = 4
      // and p11 = 5, giving triangles (1, 4, 5) and (1, 5, 2).
      const int p00 = z * w + x, p10 = p00 + 1, p01 = p00 + w, p11 = p01 + 1;
      s.tris.insert(s.tris.end(), {p00, p01, p11, p00, p11, p10});
    }
  }
  // Zero is Recast's null area. The slope test later only raises the triangles that are flat
  // enough, so values left from the previous tile must be wiped here.
  s.areas.assign(s.tris.size() / 3, 0);
}

// Ground whose surface lies under the water is not walkable.
void ClearUnderWater(rcHeightfield& hf, float waterLevel) {
  // Span heights are counted in cells above the field's floor, so the water level is converted to
  // match. Water at 2 with the floor at -1 and cells of 0.2 gives 15: a span topping out at 14 is
  // cleared, one at 15 stays.
  const float limit = (waterLevel - hf.bmin[1]) / hf.ch;
  if (limit <= 0.0f) return;
  for (int i = 0; i < hf.width * hf.height; ++i) {
    for (rcSpan* s = hf.spans[i]; s; s = s->next) {
      if (static_cast<float>(s->smax) < limit) s->area = RC_NULL_AREA;
    }
  }
}

void MarkObstacles(const BuildInput& in, rcContext& ctx, const float* bmin, const float* bmax,
                   rcCompactHeightfield& chf) {
  for (const Footprint& f : in.footprints) {
    // Compared with the tile's bounds including its border, because an obstacle just outside the
    // tile can still narrow the walkable area inside it through erosion.
    if (f.maxX < bmin[0] || f.minX > bmax[0] || f.maxZ < bmin[2] || f.minZ > bmax[2]) continue;
    if (f.cylinder) {
      // The height is measured from the base, whose y is hmin, so the marked range ends at hmax.
      rcMarkCylinderArea(&ctx, f.base, f.radius, f.hmax - f.hmin, RC_NULL_AREA, chf);
    } else {
      rcMarkConvexPolyArea(&ctx, f.corners, 4, f.hmin, f.hmax, RC_NULL_AREA, chf);
    }
  }
}

bool BuildTile(const BuildInput& in, int tx, int tz, RecastLogContext& ctx, Scratch& scratch,
               TileOutput& out) {
  ctx.SetTile(tx, tz);
  // A copy, because each tile sets its own bounds while other threads read the shared config.
  rcConfig cfg = in.config;
  const TerrainData& t = *in.terrain;
  // The bounds grow by the border on each side so that erosion and regions see the neighbouring
  // ground and tile edges meet. With 64 cells of 0.5 and a border of 5, tile 1 spans 32 to 64 and
  // is built from 29.5 to 66.5: 74 cells, which is cfg.width.
  cfg.bmin[0] =
      t.origin.x + static_cast<float>(tx) * in.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[2] =
      t.origin.z + static_cast<float>(tz) * in.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] =
      t.origin.x + static_cast<float>(tx + 1) * in.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[2] =
      t.origin.z + static_cast<float>(tz + 1) * in.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

  float minY = 0, maxY = 0;
  GatherGround(in, cfg.bmin, cfg.bmax, scratch, minY, maxY);
  // No ground under the tile counts as success with no data, not as a failure.
  if (scratch.tris.empty()) return true;
  cfg.bmin[1] = minY - 1.0f;
  // The ceiling leaves an agent's height above the highest ground or obstacle, with a unit to
  // spare.
  cfg.bmax[1] = std::max(maxY, in.obstacleTop) + cfg.walkableHeight * cfg.ch + 1.0f;

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    ctx.log(RC_LOG_ERROR, "could not create the height field");
    return false;
  }
  const int nverts = static_cast<int>(scratch.verts.size() / 3);
  const int ntris = static_cast<int>(scratch.tris.size() / 3);
  // Has to come before rasterizing, which copies each triangle's area into the spans it creates.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, scratch.verts.data(), nverts, scratch.tris.data(),
                          ntris, scratch.areas.data());
  if (!rcRasterizeTriangles(&ctx, scratch.verts.data(), nverts, scratch.tris.data(), scratch.areas.data(),
                            ntris, *solid, cfg.walkableClimb)) {
    ctx.log(RC_LOG_ERROR, "could not rasterize the ground");
    return false;
  }
  ClearUnderWater(*solid, t.waterLevel);
  // The filters must run before the compact field is built, since that keeps only spans still
  // marked walkable. The first lets agents step over low bumps, the second removes ledges with too
  // deep a drop, and the third removes spots without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    ctx.log(RC_LOG_ERROR, "could not build the compact height field");
    return false;
  }
  // Not needed any more; freeing it now lowers the peak memory, which counts with several tiles in
  // progress at once.
  solid.reset();
  // Obstacles are marked before erosion, so agents keep their radius away from them.
  MarkObstacles(in, ctx, cfg.bmin, cfg.bmax, *chf);
  // The order matters: erosion shrinks the walkable area by the agent's radius, the distance field
  // is measured on what remains, and the regions are grown from that field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    ctx.log(RC_LOG_ERROR, "could not build the regions");
    return false;
  }
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    ctx.log(RC_LOG_ERROR, "could not build the contours");
    return false;
  }
  if (cset->nconts == 0) return true;  // nothing walkable here (all water, say)
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    ctx.log(RC_LOG_ERROR, "could not build the polygons");
    return false;
  }
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    ctx.log(RC_LOG_ERROR, "could not build the height detail");
    return false;
  }
  if (pmesh->npolys == 0) return true;
  // Vertex indices are 16 bits wide and 0xffff marks an unused slot, so a tile has to stay below
  // that count.
  if (pmesh->nverts >= 0xffff) {
    ctx.log(RC_LOG_ERROR, "too many vertices (%d) for one tile; use smaller tiles", pmesh->nverts);
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Recast leaves the flags for the caller to fill. A polygon left at 0 would match no query
    // filter and could never be walked on.
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params;
  // Zeroing also leaves the off-mesh connection fields empty, as this mesh has none.
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the config's fields of the same names, which are
  // counted in cells.
  params.walkableHeight = in.settings->agentHeight;
  params.walkableRadius = in.settings->agentRadius;
  params.walkableClimb = in.settings->agentMaxClimb;
  params.tileX = tx;
  // Detour calls the second tile axis y; here it is the world's z.
  params.tileY = tz;
  params.tileLayer = 0;
  // Taken from the polygon mesh and not from cfg, whose bounds still include the border; Recast
  // has removed it from these by now.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    ctx.log(RC_LOG_ERROR, "could not pack the tile");
    return false;
  }
  return true;
}

int PickThreads(const NavMeshBuildSettings& s, int tiles) {
  int n = s.threads;
  // Zero or less means automatic: the hardware's count, at most 4, or 1 when it is unknown. An
  // explicit count may exceed 4, but neither gets more threads than tiles: automatic on 16 cores
  // with 3 tiles gives 3.
  if (n <= 0) {
    const unsigned hw = std::thread::hardware_concurrency();
    n = static_cast<int>(std::clamp(hw == 0 ? 1u : hw, 1u, 4u));
  }
  return std::clamp(n, 1, std::max(1, tiles));
}

// Gives the smallest number of bits that can number count items: 1 needs 0, 5 needs 3 and 64 needs
// 6.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const TerrainData& terrain,
                                                   const NavMeshBuildSettings& settings) {
  // A throwaway, for callers who do not follow the progress.
  LoadProgress progress;
  return Build(terrain, settings, progress);
}

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(const TerrainData& terrain,
                                                   const NavMeshBuildSettings& settings,
                                                   LoadProgress& progress, const std::string& context) {
  const auto started = std::chrono::steady_clock::now();
  progress.Set(0.0f);
  if (!ValidateSettings(settings, context) || !ValidateTerrain(terrain, context)) return nullptr;

  BuildInput in;
  in.terrain = &terrain;
  in.settings = &settings;
  // Far below any ground, so that without obstacles the max in BuildTile picks the terrain's own
  // top.
  in.obstacleTop = -1e30f;
  CollectFootprints(terrain, context, in);

  rcConfig& cfg = in.config;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
  // Rounding goes to the cautious side: height and radius up, climb down. With cells 0.25 high and
  // 0.5 wide, a height of 1.9 becomes 8 cells, a climb of 0.6 becomes 2 and a radius of 0.6
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = settings.edgeMaxError;
  // Region sizes are given as a side length in cells and squared into an area: 8 means 64 cells.
  cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = settings.tileSizeCells;
  // Erosion eats into the border from its outer edge, so it must be wider than the agent's radius;
  // 3 more cells are kept beyond that.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // Recast takes either 0, which turns off the extra height samples, or at least 0.9 cells;
  // smaller settings therefore become 0.
  cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;

  in.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  // Rounded up so that a partly covered last tile is still built: 100 units of terrain with tiles
  // of 32 make 4.
  in.tilesX = static_cast<int>(std::ceil(terrain.sizeX() / in.tileWorld));
  in.tilesZ = static_cast<int>(std::ceil(terrain.sizeZ() / in.tileWorld));
  in.tilesX = std::max(in.tilesX, 1);
  in.tilesZ = std::max(in.tilesZ, 1);
  const int tileCount = in.tilesX * in.tilesZ;
  const int tileBits = BitsFor(tileCount);
  // Detour packs tile and polygon numbers into one 32-bit reference and wants at least 10 bits
  // left for its salt, so the two share 22. With 16 tiles, 4 bits go to tiles and 18 to polygons;
  // at the limit of 14, only 256 polygons per tile remain.
  if (tileBits > 14) {
    Log::Errorf("navmesh %s: %d tiles are too many; raise tileSizeCells (%d)", context.c_str(), tileCount,
                settings.tileSizeCells);
    return nullptr;
  }

  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  params.orig[0] = terrain.origin.x;
  params.orig[1] = terrain.origin.y;
  params.orig[2] = terrain.origin.z;
  params.tileWidth = in.tileWorld;
  params.tileHeight = in.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* raw = dtAllocNavMesh();
  if (!raw || dtStatusFailed(raw->init(&params))) {
    dtFreeNavMesh(raw);
    Log::Errorf("navmesh %s: could not set up the Detour mesh", context.c_str());
    return nullptr;
  }
  // Ownership passes to NavMeshData at the end; until then this frees it on failure.
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(raw, dtFreeNavMesh);

  // Tiles are independent: workers take the next one until none is left.
  std::vector<TileOutput> tiles(static_cast<size_t>(tileCount));
  // next hands each index to exactly one worker. done also counts failed tiles, so the progress
  // reaches its end regardless.
  std::atomic<int> next{0}, done{0}, failed{0};
  const auto work = [&]() {
    // Each worker has its own log context and buffers, and writes only to the slots of the tiles
    // it took, so no lock is needed around BuildTile.
    RecastLogContext ctx(context);
    Scratch scratch;
    for (int i = next.fetch_add(1); i < tileCount; i = next.fetch_add(1)) {
      // A tile that fails is left out (its error is logged); the rest stays usable.
      if (!BuildTile(in, i % in.tilesX, i / in.tilesX, ctx, scratch, tiles[static_cast<size_t>(i)])) {
        failed.fetch_add(1);
      }
      const int finished = done.fetch_add(1) + 1;
      // Stops at 0.95; the last part is set once the mesh has been put together.
      progress.Set(0.95f * static_cast<float>(finished) / static_cast<float>(tileCount));
    }
  };
  const int threadCount = PickThreads(settings, tileCount);
  std::vector<std::thread> workers;
  workers.reserve(static_cast<size_t>(threadCount - 1));
  // Starts at 1 because the calling thread does a share itself; with one thread no other is
  // created.
  for (int i = 1; i < threadCount; ++i) workers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must be finished before the
  // results are read or any return is taken.
  for (std::thread& w : workers) w.join();

  int lost = failed.load();
  for (size_t i = 0; i < tiles.size(); ++i) {
    TileOutput& tile = tiles[i];
    // Either an empty tile, which is not a loss, or a failed one, which is already in lost.
    if (!tile.data) continue;
    // Done on one thread, as a Detour mesh is not made for concurrent changes. On success the flag
    // makes the mesh free the buffer; on failure it is still ours and is freed below.
    if (dtStatusSucceed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) continue;
    dtFree(tile.data);
    Log::Errorf("navmesh %s: tile %zu,%zu could not be added", context.c_str(),
                i % static_cast<size_t>(in.tilesX), i / static_cast<size_t>(in.tilesX));
    ++lost;
  }
  // Terrain with nothing walkable does not end here: its tiles are empty but not lost, so the
  // result is a mesh without polygons.
  if (lost == tileCount) {
    Log::Errorf("navmesh %s: no tile could be built (see the Recast messages above)", context.c_str());
    return nullptr;
  }
  if (lost > 0) Log::Warningf("navmesh %s: %d of %d tiles left out", context.c_str(), lost, tileCount);

  // The mesh keeps the ground heights for placing agents; obstacles are not needed.
  TerrainData ground;
  ground.samplesX = terrain.samplesX;
  ground.samplesZ = terrain.samplesZ;
  ground.cellSize = terrain.cellSize;
  ground.origin = terrain.origin;
  ground.heights = terrain.heights;
  ground.waterLevel = terrain.waterLevel;

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // release() ends the guard's ownership, so the mesh is not freed when this function returns.
  auto data = std::make_shared<NavMeshData>(mesh.release(), std::move(ground), settings, seconds);
  Log::Infof("navmesh %s: %d tiles, %d polygons, %zu obstacles, built in %.0f ms on %d threads",
             context.c_str(), data->tileCount(), data->polygonCount(), in.footprints.size(), seconds * 1000.0,
             threadCount);
  progress.Set(1.0f);
  return data;
}

}  // namespace engine
