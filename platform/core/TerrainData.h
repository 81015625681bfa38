// TerrainData: the height samples of an outdoor world and the obstacles on it. One
// value feeds the physics ground, the navigation mesh and the terrain renderer, so all
// three agree on where the ground is.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Obstacle {
  enum class Shape { Box, Cylinder };
  Shape shape = Shape::Cylinder;
  Vec3 center{0.0f};       // world position of the base centre
  Vec3 halfExtents{0.5f};  // box half sizes; a cylinder uses x as radius, y as half height
  float yawDegrees = 0.0f;
  std::string kind;  // "tree", "rock", "cave", "water-edge", ... (for drawing)
};

struct TerrainData {
  int samplesX = 0;             // samples along X
  int samplesZ = 0;             // samples along Z
  float cellSize = 1;           // metres between samples
  Vec3 origin{0.0f};            // world position of sample (0, 0)
  std::vector<float> heights;   // row-major: heights[z * samplesX + x]
  float waterLevel = -1000.0f;  // below this the ground is under water
  std::vector<Obstacle> obstacles;

  float SampleAt(int x, int z) const {
    x = x < 0 ? 0 : (x >= samplesX ? samplesX - 1 : x);
    z = z < 0 ? 0 : (z >= samplesZ ? samplesZ - 1 : z);
    return heights[static_cast<size_t>(z) * static_cast<size_t>(samplesX) + static_cast<size_t>(x)];
  }
  // Bilinear height at a world position (clamped to the edges).
  float HeightAt(float worldX, float worldZ) const;
  Vec3 NormalAt(float worldX, float worldZ) const;
  float sizeX() const { return (samplesX - 1) * cellSize; }
  float sizeZ() const { return (samplesZ - 1) * cellSize; }
  bool Contains(float worldX, float worldZ) const {
    return worldX >= origin.x && worldZ >= origin.z && worldX <= origin.x + sizeX() &&
           worldZ <= origin.z + sizeZ();
  }
};

}  // namespace engine
