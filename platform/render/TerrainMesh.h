// TerrainMesh: the faceted ground mesh of a TerrainData, cut into square chunks so the
// renderer can skip the ones out of view. Each triangle is coloured once by its height
// and steepness (grass, dry savanna, shore sand, rock), with a little noise so the
// facets read.
#pragma once

#include <vector>

#include "platform/core/TerrainData.h"
#include "platform/render/Primitive.h"
#include "platform/render/TerrainRenderer.h"

namespace engine {

struct TerrainChunk {
  MeshData mesh;    // world-space positions, every sample
  MeshData coarse;  // every other sample, for far away
};

// Chunks of at most `chunkCells` x `chunkCells` cells; large grids are sampled every
// few samples so the whole terrain stays within a couple of hundred cells a side.
// Each chunk carries a skirt hanging a little below its edges, which hides the hairline
// gaps where a fine chunk meets a coarse one.
std::vector<TerrainChunk> BuildTerrainMesh(const TerrainData& data, const TerrainLook& look,
                                           int chunkCells = 32);

// The ground colour for a point (also used for the grass tufts, so they match).
Vec3 TerrainColorAt(const TerrainData& data, const TerrainLook& look, const Vec3& point, const Vec3& normal);
// Smooth 2D value noise in [0, 1].
float ValueNoise(float x, float z, uint32_t seed);

}  // namespace engine
