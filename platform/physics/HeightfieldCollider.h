// HeightfieldCollider: static ground built from a world's TerrainData, the same
// samples the navigation mesh and the terrain renderer use. The samples are placed in
// the entity's local space (an entity at the origin puts sample (0, 0) at
// TerrainData::origin). Each grid cell is two triangles split along the diagonal from
// sample (x, z) to (x + 1, z + 1).
#pragma once

#include <memory>

#include "platform/core/TerrainData.h"
#include "platform/physics/Collider.h"

namespace engine {

class HeightfieldCollider : public Collider {
 public:
  HeightfieldCollider() = default;
  explicit HeightfieldCollider(std::shared_ptr<const TerrainData> terrain) { SetTerrain(std::move(terrain)); }
  // Keeps a copy of the samples.
  explicit HeightfieldCollider(const TerrainData& terrain) { SetTerrain(terrain); }

  void SetTerrain(std::shared_ptr<const TerrainData> terrain);
  void SetTerrain(const TerrainData& terrain);
  const TerrainData* terrain() const { return terrain_.get(); }

  // Triggers skip the ground by default: every creature stands on it, so such
  // overlaps would only cost time.
  bool meetsTriggers = false;

  void Fields(FieldList& f) override;

 protected:
  void ShapeParams(float (&out)[kMaxShapeParams]) const override;

 private:
  btCollisionShape* CreateShape(const Vec3& scale, std::shared_ptr<const void>& keepAlive) const override;
  Vec3 ShapeOrigin() const override;
  bool keepsTriggersOut() const override { return !meetsTriggers; }

  std::shared_ptr<const TerrainData> terrain_;
  float minHeight_ = 0.0f, maxHeight_ = 0.0f;
  int revision_ = 0;
};

}  // namespace engine
