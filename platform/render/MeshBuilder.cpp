/*
 * Collects transformed, tinted triangles in mesh_ and varies them with a repeatable hash. The
 * methods work on unindexed vertices, three in a row per triangle. Jitter and VaryShade change
 * what has been added so far, so pieces added afterwards keep their shape and shade; Take ends the
 * chain by computing the bounds and handing the mesh over.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace engine {

// Each step can be undone, so different inputs never share a result; 0 stays 0.
uint32_t HashU32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to
// 16777215/16777216 and never reaches 1.
float Hash01(uint32_t x) { return static_cast<float>(HashU32(x) >> 8) * (1.0f / 16777216.0f); }

MeshBuilder& MeshBuilder::Add(const MeshData& piece, const Mat4& m, const Vec3& color) {
  // The inverse transpose keeps normals at right angles to the surface under uneven scale; `m`
  // must be invertible, so no axis may have scale 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  const size_t start = mesh_.vertices.size();
  for (const auto& v : piece.vertices) {
    MeshVertex out;
    out.position = Vec3(m * Vec4(v.position, 1.0f));
    out.normal = glm::normalize(normalMatrix * v.normal);
    out.color = v.color * color;
    mesh_.vertices.push_back(out);
  }
  // Mirroring reverses the winding, which would turn the faces inside out for culling; swapping
  // two corners of each new triangle turns them back.
  if (mirrored) {
    for (size_t i = start; i + 2 < mesh_.vertices.size(); i += 3)
      std::swap(mesh_.vertices[i + 1], mesh_.vertices[i + 2]);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Add(PrimitiveShape shape, const Vec3& position, const Vec3& scale,
                              const Vec3& color, const Quat& rotation) {
  const Mat4 m =
      glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
  return Add(BuildPrimitiveMesh(shape, detail_), m, color);
}

MeshBuilder& MeshBuilder::Jitter(float amount, uint32_t seed) {
  // Hashes the position rounded to thousandths, so copies of a corner in neighbouring triangles
  // get the same key. The signed step lets negatives wrap: -0.5 becomes -500, then 4294966796.
  auto key = [](const Vec3& p) {
    const auto q = [](float f) {
      return static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 1000.0f)));
    };
    return HashU32(q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u);
  };
  for (auto& v : mesh_.vertices) {
    const uint32_t k = key(v.position) ^ seed;
    const Vec3 d(Hash01(k) - 0.5f, Hash01(k + 1) - 0.5f, Hash01(k + 2) - 0.5f);
    // The limit holds per axis: with amount 0.1, a corner 2 units from the origin moves by at most
    // 0.2 along each.
    v.position += d * 2.0f * amount * glm::length(v.position);
  }
  for (size_t i = 0; i + 2 < mesh_.vertices.size(); i += 3) {
    auto& a = mesh_.vertices[i];
    auto& b = mesh_.vertices[i + 1];
    auto& c = mesh_.vertices[i + 2];
    Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float len = glm::length(n);
    // A triangle with almost no area has no usable cross product, so it keeps its first corner's
    // normal.
    n = len > 1e-9f ? n / len : a.normal;
    a.normal = b.normal = c.normal = n;
  }
  return *this;
}

MeshBuilder& MeshBuilder::VaryShade(float amount, uint32_t seed) {
  // By corner, not by triangle, so shared corners stay shared; each triangle shows the
  // shade of its last corner.
  const auto q = [](float f) {
    return static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 1000.0f)));
  };
  for (auto& v : mesh_.vertices) {
    const uint32_t k =
        q(v.position.x) * 73856093u ^ q(v.position.y) * 19349663u ^ q(v.position.z) * 83492791u;
    // The factor lies between 1 - amount and 1: amount 0.2 with a hash of 0.5 gives 0.9.
    v.color *= 1.0f - amount * Hash01(k ^ seed);
  }
  return *this;
}

MeshData MeshBuilder::Take() {
  mesh_.ComputeBounds();
  MeshData out = std::move(mesh_);
  // A moved-from mesh has no guaranteed contents; a fresh one lets the builder be used again.
  mesh_ = MeshData{};
  return out;
}

}  // namespace engine
