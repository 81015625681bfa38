/*
 * Turns a terrain's obstacles into scenery instances, then scatters decoration over the ground
 * that is left. Obstacles come first and are drawn whatever the density; the scatter walks a
 * jittered grid and drops points that are off the terrain, near water, steep or close to an
 * obstacle. All variation comes from hashes of counters, so the same terrain and look give the
 * same result.
 */
#include "platform/render/TerrainScenery.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"
#include "platform/render/TerrainMesh.h"

namespace engine {

namespace {

// Applied right to left: scale along the mesh's own axes, then turn, then move.
Mat4 Place(const Vec3& at, float yawDegrees, const Vec3& scale) {
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(math::AngleAxis(yawDegrees, math::Up())) *
         glm::scale(Mat4(1.0f), scale);
}

// Returns false and leaves out unwritten for kinds that have no mesh here.
bool ObstacleScenery(const Obstacle& o, uint32_t index, SceneryInstance& out) {
  const float r = std::max(0.05f, o.halfExtents.x);
  const float yaw = o.yawDegrees + 360.0f * Hash01(index * 7919u + 3u);
  if (o.kind == "tree") {
    // A trunk collider of radius r and half height h: the drawn tree is about 2h tall.
    const float height = std::max(2.0f, o.halfExtents.y * 2.0f);
    // A height of 4.6 gives scale 1. The lowest height, 2, would give 0.43 and is raised to 0.5;
    // the upper limit is reached at 13.8.
    const float s = math::Clamp(height / 4.6f, 0.5f, 3.0f);
    const float pick = Hash01(index * 31u + 1u);
    out.kind = pick < 0.45f ? SceneryKind::AcaciaTree
                            : (pick < 0.8f ? SceneryKind::AcaciaTree2 : SceneryKind::BroadTree);
    out.model = Place(o.center - Vec3(0, 0.1f, 0), yaw, Vec3(s));
    return true;
  }
  if (o.kind == "rock" || o.kind == "boulder") {
    const Vec3 half = o.shape == Obstacle::Shape::Box ? o.halfExtents : Vec3(r, o.halfExtents.y, r);
    const float pick = Hash01(index * 13u + 5u);
    out.kind =
        o.kind == "boulder" ? SceneryKind::Boulder : (pick < 0.5f ? SceneryKind::Rock : SceneryKind::Rock2);
    // The rock meshes are about 1.1 x 0.8 x 1.1 m; half sunk so they sit in the ground.
    const Vec3 scale = glm::max(Vec3(0.2f), half * 2.0f / Vec3(1.1f, 0.75f, 1.1f));
    // Rocks keep the obstacle's own yaw without the hashed turn, since their scale follows its
    // extents axis by axis and must stay lined up with it.
    out.model = Place(o.center - Vec3(0, 0.15f * scale.y, 0), o.yawDegrees, scale);
    return true;
  }
  if (o.kind == "bush") {
    out.kind = SceneryKind::Bush;
    out.model = Place(o.center, yaw, Vec3(std::max(0.4f, r / 0.65f)));
    return true;
  }
  return false;  // caves, invisible walls and the like are drawn by their own props
}

}  // namespace

std::vector<SceneryInstance> PlaceTerrainScenery(const TerrainData& data, const TerrainLook& look) {
  std::vector<SceneryInstance> out;
  uint32_t index = 0;
  for (const Obstacle& o : data.obstacles) {
    SceneryInstance s;
    // The index also advances for obstacles that are not drawn, so an obstacle's look depends on
    // its place in the whole list.
    if (ObstacleScenery(o, index++, s)) out.push_back(s);
  }
  if (data.samplesX < 2 || data.samplesZ < 2 || look.decorationDensity <= 0.0f) return out;

  // Jittered grid: even cover without clumps or gaps.
  const float area = data.sizeX() * data.sizeZ();
  // About three items per 100 square metres at density 1: 200 x 200 m gives 1200 items, spaced
  // about 5.8 m apart. The cap of 20000 widens the spacing on huge terrains.
  const float count = std::min(20000.0f, area / 100.0f * 3.0f * look.decorationDensity);
  if (count < 1.0f) return out;
  const float spacing = std::sqrt(area / count);
  const uint32_t seed = look.decorationSeed * 0x9E3779B9u;
  uint32_t k = 0;
  for (float z = data.origin.z + spacing * 0.5f; z < data.origin.z + data.sizeZ(); z += spacing) {
    for (float x = data.origin.x + spacing * 0.5f; x < data.origin.x + data.sizeX(); x += spacing) {
      // Counts every grid point, rejected ones included, so a rejection does not change the hashes
      // of later points.
      ++k;
      // The shift is up to half a spacing either way, which can carry a point over the border;
      // hence the Contains test.
      const float px = x + (Hash01(seed ^ (k * 3u)) - 0.5f) * spacing;
      const float pz = z + (Hash01(seed ^ (k * 3u + 1u)) - 0.5f) * spacing;
      if (!data.Contains(px, pz)) continue;
      const float py = data.HeightAt(px, pz);
      if (py < data.waterLevel + 0.4f) continue;
      const Vec3 n = data.NormalAt(px, pz);
      // Rejects slopes steeper than about 32 degrees, whose cosine is 0.85.
      if (n.y < 0.85f) continue;
      bool blocked = false;
      for (const Obstacle& o : data.obstacles) {
        // The obstacle counts as a circle of its larger half extent plus 0.8 m of clearance,
        // compared in squares to avoid a root.
        const float reach = std::max(o.halfExtents.x, o.halfExtents.z) + 0.8f;
        const float dx = o.center.x - px, dz = o.center.z - pz;
        if (dx * dx + dz * dz < reach * reach) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      const float pick = Hash01(seed ^ (k * 3u + 2u));
      const float yaw = 360.0f * Hash01(k * 977u);
      const float size = 0.7f + 0.6f * Hash01(k * 131u);
      SceneryInstance s;
      if (pick < 0.72f) {
        // The tuft type follows whichever of the two grass colours is nearer to the ground colour
        // at this point.
        const Vec3 ground = TerrainColorAt(data, look, {px, py, pz}, n);
        const bool green = glm::length(ground - look.grass) < glm::length(ground - look.dryGrass);
        s.kind = green ? SceneryKind::GrassTuft : SceneryKind::DryTuft;
        s.model = Place({px, py - 0.05f, pz}, yaw, Vec3(size));
      } else if (pick < 0.88f) {
        s.kind = SceneryKind::Bush;
        s.model = Place({px, py - 0.1f, pz}, yaw, Vec3(size * 0.8f));
      } else {
        s.kind = Hash01(k * 7u) < 0.5f ? SceneryKind::Rock : SceneryKind::Rock2;
        s.model = Place({px, py - 0.05f, pz}, yaw, Vec3(size * 0.45f));
      }
      out.push_back(s);
    }
  }
  return out;
}

}  // namespace engine
