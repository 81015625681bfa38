// TerrainParts: what one ground in one look puts on the GPU — its mesh chunks, the
// instances of its scenery with their bounds, the grid of its water — made on the CPU
// alone. Making them touches no GL, so a worker can make them while the main thread
// builds the scene that draws them; TerrainGpu only uploads.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/TerrainData.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/SceneryMeshes.h"
#include "platform/render/TerrainMesh.h"
#include "platform/render/TerrainRenderer.h"

namespace engine {

struct TerrainWaterTile {
  size_t firstIndex = 0, indexCount = 0;
  Vec3 boundsMin, boundsMax;
};

struct TerrainParts {
  static constexpr size_t kKinds = static_cast<size_t>(SceneryKind::Count);

  std::vector<TerrainChunk> chunks;
  std::vector<InstanceData> scenery[kKinds];
  std::vector<Vec4> spheres[kKinds];  // world centre, radius
  // The water: none unless the look draws it and some ground lies below its level.
  bool water = false;
  std::vector<Vec2> waterVertices;
  std::vector<uint32_t> waterIndices;
  std::vector<TerrainWaterTile> waterTiles;
  Vec4 heightRect{0.0f};
  float waterLevel = -1000.0f;

  static std::unique_ptr<TerrainParts> Make(const TerrainData& data, const TerrainLook& look);
};

}  // namespace engine
