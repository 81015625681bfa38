/*
 * Turns shared terrain samples into a library heightfield. SetTerrain stores the samples, finds
 * their height range and raises a revision number; ShapeParams passes that number on, which is how
 * new terrain leads to a new shape. CreateShape checks the samples before building, and
 * ShapeOrigin places the result.
 */
#include "platform/physics/HeightfieldCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/physics/GroundShape.h"

namespace engine {

void HeightfieldCollider::SetTerrain(std::shared_ptr<const TerrainData> terrain) {
  terrain_ = std::move(terrain);
  minHeight_ = maxHeight_ = 0.0f;
  if (terrain_ && !terrain_->heights.empty()) {
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (float h : terrain_->heights) {
      // Left out so that one bad sample cannot spoil the range; CreateShape still refuses such
      // terrain. If no sample is finite, lo stays above hi and the range stays 0 to 0.
      if (!std::isfinite(h)) continue;
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
    if (lo <= hi) {
      minHeight_ = lo;
      maxHeight_ = hi;
    }
  }
  ++revision_;
}

void HeightfieldCollider::SetTerrain(const TerrainData& terrain) {
  SetTerrain(std::make_shared<const TerrainData>(terrain));
}

void HeightfieldCollider::Fields(FieldList& f) {
  Collider::Fields(f);
  f.Add("meetsTriggers", meetsTriggers);
}

void HeightfieldCollider::ShapeParams(float (&out)[kMaxShapeParams]) const {
  out[0] = static_cast<float>(revision_);
  out[1] = meetsTriggers ? 1.0f : 0.0f;
}

Vec3 HeightfieldCollider::ShapeOrigin() const {
  if (!terrain_) return center;
  // The library centres the field on its bounds.
  return center + terrain_->origin +
         Vec3(0.5f * terrain_->sizeX(), 0.5f * (minHeight_ + maxHeight_), 0.5f * terrain_->sizeZ());
}

btCollisionShape* HeightfieldCollider::CreateShape(const Vec3& scale,
                                                   std::shared_ptr<const void>& keepAlive) const {
  const std::string where = "physics: " + entity().Path() + " HeightfieldCollider";
  if (!terrain_) {
    Log::Warning(where + " has no terrain; it stays out of the world");
    return nullptr;
  }
  const TerrainData& t = *terrain_;
  const size_t expected =
      static_cast<size_t>(std::max(t.samplesX, 0)) * static_cast<size_t>(std::max(t.samplesZ, 0));
  // Fewer than two samples along a side make no cell. The negated comparison also turns away a
  // cell size that is not a number.
  if (t.samplesX < 2 || t.samplesZ < 2 || t.heights.size() != expected || !(t.cellSize > 0.0f)) {
    Log::Warning(where + ": terrain has " + std::to_string(t.heights.size()) + " heights for " +
                 std::to_string(t.samplesX) + " x " + std::to_string(t.samplesZ) + " samples of " +
                 std::to_string(t.cellSize) + " m; it stays out of the world");
    return nullptr;
  }
  for (float h : t.heights) {
    if (!std::isfinite(h)) {
      Log::Warning(where + ": terrain heights hold a value that is not a number; it stays out of the world");
      return nullptr;
    }
  }
  auto* shape = new GroundShape(t.samplesX, t.samplesZ, t.heights.data(), minHeight_, maxHeight_);
  // Samples lie one unit apart in the shape, so the cell size goes into the x and z scale; heights
  // take the entity's scale alone.
  shape->setLocalScaling(btVector3(t.cellSize * scale.x, scale.y, t.cellSize * scale.z));
  shape->buildAccelerator();
  // The shape reads the heights through a bare pointer, so it shares ownership of them: SetTerrain
  // may replace terrain_ while the old shape is still in use.
  keepAlive = terrain_;
  return shape;
}

}  // namespace engine
