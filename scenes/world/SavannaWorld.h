// SavannaWorld: the generated outdoor world every level shares — rolling savanna with
// hills towards the edges, watering holes, the home cave in a hillside, acacia trees,
// bushes and rocks. Pure data: the scene builders turn it into ground, volumes, the
// navigation mesh and drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/TerrainData.h"

namespace scenes {

struct WaterPool {
  engine::Vec3 center;  // on the water surface
  float radius;
};

struct SavannaWorld {
  std::shared_ptr<engine::TerrainData> terrain;
  engine::Vec3 cave;     // the cave mouth, on the ground
  float caveYaw = 0.0f;  // degrees; the mouth faces along this yaw
  std::vector<WaterPool> pools;
  // Open, level ground away from water and obstacles, for spawn points and animals.
  std::vector<engine::Vec3> openGround;

  // A point on the ground (height from the terrain) at x, z.
  engine::Vec3 Ground(float x, float z) const;
};

// Deterministic for a seed. `size` is the side of the square world in metres.
SavannaWorld GenerateSavanna(uint64_t seed, float size = 400.0f);

}  // namespace scenes
