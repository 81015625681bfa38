// TerrainScenery: where the landscape meshes stand — one for each drawable obstacle of
// the terrain (trees, rocks, bushes) and scattered bushes, tufts and stones that do not
// block anything. Placement is fixed by the terrain and a seed.
#pragma once

#include <vector>

#include "platform/core/TerrainData.h"
#include "platform/render/SceneryMeshes.h"
#include "platform/render/TerrainRenderer.h"

namespace engine {

struct SceneryInstance {
  SceneryKind kind;
  Mat4 model;
};

std::vector<SceneryInstance> PlaceTerrainScenery(const TerrainData& data, const TerrainLook& look);

}  // namespace engine
