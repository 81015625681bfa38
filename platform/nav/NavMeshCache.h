// NavMeshCache: a baked navigation mesh on disk. The world comes from fixed inputs, so
// its mesh is built once and kept in the data directory under a key hashed from
// everything the build reads (ground samples, water level, obstacles, settings). A
// file for other inputs (stale) or one that fails its checks (damaged) is never
// trusted: it is rebuilt, rewritten and the reason logged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/TerrainData.h"
#include "platform/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshData;

class NavMeshCache {
 public:
  static uint64_t KeyFor(const TerrainData& terrain, const NavMeshBuildSettings& settings);

  // The mesh `path` holds for `key`, or null: silently when there is no file, with a
  // logged line (naming `context`) when it is stale or damaged.
  static std::shared_ptr<NavMeshData> Load(const std::string& path, uint64_t key, const TerrainData& terrain,
                                           const NavMeshBuildSettings& settings, const std::string& context);
  // Writes the mesh whole (a temporary file renamed over the old one); false, logged,
  // when it cannot.
  static bool Save(const std::string& path, uint64_t key, const NavMeshData& mesh);

  // The cached mesh when sound, else a fresh build that is then saved. An empty `path`
  // only builds.
  static std::shared_ptr<NavMeshData> LoadOrBuild(const std::string& path, const TerrainData& terrain,
                                                  const NavMeshBuildSettings& settings,
                                                  LoadProgress& progress, const std::string& context);
};

}  // namespace engine
