// LevelSceneData: what the level scene's background preparation hands to its builder:
// the generated savanna, its navigation mesh and the playable lions. Made on the
// loader's worker thread; it touches no entity.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "scenes/prefabs/LionData.h"
#include "scenes/world/SavannaWorld.h"

namespace engine {
class NavMeshData;
}

namespace scenes {

struct LevelSceneData {
  SavannaWorld world;
  std::shared_ptr<engine::NavMeshData> navMesh;  // null when the mesh could not be built
  std::vector<prefabs::LionSpec> lions;
};

// The seed of the savanna every level shares.
constexpr uint64_t kLevelWorldSeed = 7;

// Generates the world and builds its navigation mesh, reporting `progress` (0 to 1).
// `lionsPath` is data/lions.toml; a malformed file is logged (file, line, field) and
// leaves the scene without lions rather than stopping the load. The mesh is read from
// `navMeshCache` when that file holds a sound one for this world, else built and saved
// there (empty: always built).
std::shared_ptr<LevelSceneData> PrepareLevelScene(engine::LoadProgress& progress,
                                                  const std::string& lionsPath,
                                                  const std::string& navMeshCache = std::string());

}  // namespace scenes
