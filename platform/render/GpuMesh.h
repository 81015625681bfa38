// GpuMesh: a MeshData uploaded once. Two ways to draw it: instanced, with per-instance
// attributes (model matrix, colour, stripes) read from a shared instance buffer at a
// given offset; or as parts whose shader fetches everything by index (the mesh's
// corners from this mesh's buffer texture, the part from the frame's part texture), so
// many parts go in one draw call. A software rasteriser runs its whole vertex pipeline
// once per instance, which costs more than the few corners of a small part.
#pragma once

#include "platform/render/Primitive.h"

namespace engine {

// One instance as the lit and shadow shaders read it (112 bytes).
struct InstanceData {
  Mat4 model;
  Vec4 color;         // rgb, emission
  Vec4 stripe;        // rgb, bands per metre (0 none)
  Vec4 stripeParams;  // width, axis, -, -
};

// Texture units the part-fetching shaders read: the frame's parts (7 RGBA texels each,
// as InstanceData) and the drawn mesh's corners (3 RGB texels each, as MeshVertex).
constexpr int kPartTextureUnit = 2;
constexpr int kCornerTextureUnit = 3;

// Uniform locations of a program that fetches its parts by index.
struct PartFetch {
  int firstPart = -1;     // the draw's first part in the part texture
  int partVertices = -1;  // corners of one part: gl_VertexID / this is the part in the draw
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& o) noexcept;
  GpuMesh& operator=(GpuMesh&& o) noexcept;

  // `manyParts`: the mesh is drawn as many small parts at once, so its indices are kept
  // repeated (each copy numbering its corners after the last copy's) for one draw of a
  // run of parts.
  void Upload(const MeshData& mesh, bool manyParts = false);
  void Release();
  // Points the instance attributes at `byteOffset` of `instanceBuffer` and draws
  // `count` instances. Returns the number of draw calls issued (0 or 1).
  int Draw(unsigned instanceBuffer, size_t byteOffset, int count) const;
  // Draws parts `firstPart` .. `firstPart + count - 1` of the bound part texture with the
  // current program, which fetches by index (see PartFetch). Returns the draw calls.
  int DrawParts(int firstPart, int count, const PartFetch& fetch) const;
  int partsPerDraw() const { return partsPerDraw_; }

  int vertexCount() const { return vertexCount_; }
  int indexCount() const { return indexCount_; }
  int triangleCount() const { return indexCount_ / 3; }
  // Bounding sphere in mesh space.
  const Vec3& centre() const { return centre_; }
  float radius() const { return radius_; }
  const Vec3& boundsMin() const { return min_; }
  const Vec3& boundsMax() const { return max_; }

 private:
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ebo_ = 0;
  unsigned partVao_ = 0;    // no attributes: the indices of a run of parts
  unsigned partEbo_ = 0;    // the indices repeated partsPerDraw_ times (16-bit)
  unsigned cornerTex_ = 0;  // the vertex buffer seen as a buffer texture
  int partsPerDraw_ = 1;
  int vertexCount_ = 0;
  int indexCount_ = 0;
  Vec3 centre_{0.0f};
  float radius_ = 0.0f;
  Vec3 min_{0.0f}, max_{0.0f};
};

}  // namespace engine
