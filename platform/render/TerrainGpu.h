// TerrainGpu: what one terrain needs on the GPU — its ground chunks, the instances of
// its scenery, and the water surface with a height texture (so the water knows how
// deep it is at each point and can foam at the shore).
#pragma once

#include <memory>
#include <vector>

#include "platform/camera/Frustum.h"
#include "platform/core/TerrainData.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/SceneryMeshes.h"
#include "platform/render/TerrainParts.h"
#include "platform/render/TerrainRenderer.h"

namespace engine {

class TerrainGpu {
 public:
  TerrainGpu();
  ~TerrainGpu();
  // Whether a renderer holds this ground built in this look (any thread).
  static bool Holds(const TerrainData* data, const TerrainLook& look);
  // What it was built from (main thread; Holds reads it from others).
  void SetSource(std::weak_ptr<const TerrainData> data, const TerrainLook& builtLook);
  TerrainGpu(const TerrainGpu&) = delete;
  TerrainGpu& operator=(const TerrainGpu&) = delete;

  // Uploads `made` when given (its parts made ahead for this ground and look), else
  // makes them here first.
  void Build(const TerrainData& data, const TerrainLook& look, std::unique_ptr<TerrainParts> made = nullptr);

  const std::vector<GpuMesh>& chunks() const { return chunks_; }
  const std::vector<GpuMesh>& coarseChunks() const { return coarse_; }
  // Scenery instances by kind.
  const std::vector<InstanceData>& scenery(SceneryKind k) const { return scenery_[static_cast<size_t>(k)]; }
  const std::vector<Vec4>& scenerySpheres(SceneryKind k) const { return spheres_[static_cast<size_t>(k)]; }

  bool hasWater() const { return waterVao_ != 0; }
  // Draws the tiles of the water grid in view (the caller has the water program in
  // use). Returns draw calls.
  int DrawWater(const Frustum& frustum) const;
  unsigned heightTexture() const { return heightTex_; }
  Vec4 heightRect() const { return heightRect_; }
  float waterLevel() const { return waterLevel_; }

  std::weak_ptr<const TerrainData> source;
  TerrainLook look;  // what it was built with: one ground may be drawn in several looks
  uint64_t version = 0;
  uint64_t lastUsedFrame = 0;

 private:
  void Release();
  std::vector<GpuMesh> chunks_;
  std::vector<GpuMesh> coarse_;
  std::vector<InstanceData> scenery_[static_cast<size_t>(SceneryKind::Count)];
  std::vector<Vec4> spheres_[static_cast<size_t>(SceneryKind::Count)];  // world centre, radius
  std::vector<TerrainWaterTile> waterTiles_;
  unsigned waterVao_ = 0, waterVbo_ = 0, waterEbo_ = 0;
  int waterIndices_ = 0;
  unsigned heightTex_ = 0;
  Vec4 heightRect_{0.0f};
  float waterLevel_ = -1000.0f;
};

}  // namespace engine
