// GpuMesh: a MeshData uploaded once into a vertex array, with per-instance attributes
// (model matrix, colour, stripes) read from a shared instance buffer at a given offset.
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

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& o) noexcept;
  GpuMesh& operator=(GpuMesh&& o) noexcept;

  void Upload(const MeshData& mesh);
  void Release();
  // Points the instance attributes at `byteOffset` of `instanceBuffer` and draws
  // `count` instances. Returns the number of draw calls issued (0 or 1).
  int Draw(unsigned instanceBuffer, size_t byteOffset, int count) const;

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
  int vertexCount_ = 0;
  int indexCount_ = 0;
  Vec3 centre_{0.0f};
  float radius_ = 0.0f;
  Vec3 min_{0.0f}, max_{0.0f};
};

}  // namespace engine
