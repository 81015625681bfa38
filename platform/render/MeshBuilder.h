// MeshBuilder: merges primitive pieces into one vertex-coloured mesh (a tree is a
// trunk and a crown drawn with one call), with small helpers for faceted variation.
#pragma once

#include <cstdint>

#include "platform/render/Primitive.h"

namespace engine {

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshDetail detail = MeshDetail::High) : detail_(detail) {}
  // Adds `piece` transformed by `m` and tinted by `color`.
  MeshBuilder& Add(const MeshData& piece, const Mat4& m, const Vec3& color);
  MeshBuilder& Add(PrimitiveShape shape, const Vec3& position, const Vec3& scale, const Vec3& color,
                   const Quat& rotation = Quat(1, 0, 0, 0));
  // Moves each corner by a random amount up to `amount` times its distance from the
  // origin (the same corner always moves alike, so the surface stays closed) and
  // recomputes the flat normals: turns spheres into rocks and crowns.
  MeshBuilder& Jitter(float amount, uint32_t seed);
  // Darkens each triangle slightly at random so flat faces read apart.
  MeshBuilder& VaryShade(float amount, uint32_t seed);
  MeshData Take();

 private:
  MeshData mesh_;
  MeshDetail detail_;
};

// Small integer hash, the same on every machine (placement and shading noise).
uint32_t HashU32(uint32_t x);
float Hash01(uint32_t x);

}  // namespace engine
