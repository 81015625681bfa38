// NavMeshData: a finished navigation mesh and the ground it was built from. Immutable
// once built, so one instance can be shared (std::shared_ptr) between the loader thread
// that made it and the scene that walks on it.
#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/core/TerrainData.h"
#include "platform/nav/NavMeshBuilder.h"

class dtNavMesh;

namespace engine {

class NavMeshData {
 public:
  // Takes ownership of `mesh` (allocated with dtAllocNavMesh). `ground` keeps only the
  // height samples and water level; obstacles are not needed after the build.
  NavMeshData(dtNavMesh* mesh, TerrainData ground, NavMeshBuildSettings settings, double buildSeconds);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // The Detour mesh, for the navigation service (read-only use after the build).
  dtNavMesh* detourMesh() const { return mesh_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  const TerrainData& ground() const { return ground_; }

  int tileCount() const;
  int polygonCount() const;
  double buildSeconds() const { return buildSeconds_; }

  // Terrain height at a world position, or nothing outside the terrain.
  std::optional<float> GroundHeight(float worldX, float worldZ) const;

 private:
  dtNavMesh* mesh_;
  TerrainData ground_;
  NavMeshBuildSettings settings_;
  double buildSeconds_;
};

}  // namespace engine
