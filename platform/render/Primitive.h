// Primitive shapes the low-poly models are built from, and their CPU-side meshes.
// Every shape fits the unit box [-0.5, 0.5]^3 (a sphere has diameter 1, a cylinder is
// 1 high along Y with diameter 1), so a part's scale is its size in metres. Faces are
// flat-shaded (one normal per triangle) for the faceted look.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class PrimitiveShape : uint8_t {
  Box,
  Sphere,    // a low-poly ellipsoid once scaled
  Cylinder,  // along Y
  Cone,      // base at y = -0.5, apex at y = +0.5
  Capsule,   // along Y, hemispherical ends inside the unit box
  Torus,     // ring in the XZ plane, tube radius 0.1
  Pyramid,   // four-sided, base at y = -0.5
  Wedge,     // a box whose top edge is at z = -0.5 (a slope rising towards -Z)
  Rock,      // a lumpy faceted ball (stones, manes, shaggy fur, the cave)
  Count
};

const char* PrimitiveName(PrimitiveShape shape);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color{1.0f};  // multiplied with the part's colour (terrain uses it fully)
};

struct MeshData {
  // A triangle list, counter-clockwise about the outward normal; with `indices` the
  // triangles are indices into `vertices`, else every three vertices are one.
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
  void ComputeBounds();
  size_t triangleCount() const { return (indices.empty() ? vertices.size() : indices.size()) / 3; }
  // Shares the corners that have the same position and colour. The renderer shades
  // facets from screen-space slopes, so welded meshes still look faceted while each
  // corner is transformed once instead of once per triangle.
  void Weld();
};

// Far away the renderer swaps every shape for a coarser one of the same outline, and a
// part only a few pixels across for the fewest faces that still give that outline.
enum class MeshDetail : uint8_t { High, Low, Lowest };

MeshData BuildPrimitiveMesh(PrimitiveShape shape, MeshDetail detail = MeshDetail::High);

}  // namespace engine
