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
  Count
};

const char* PrimitiveName(PrimitiveShape shape);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color{1.0f};  // multiplied with the part's colour (terrain uses it fully)
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // triangle list, counter-clockwise front faces
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
  void ComputeBounds();
};

MeshData BuildPrimitiveMesh(PrimitiveShape shape);

}  // namespace engine
