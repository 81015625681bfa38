#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {
// A run of parts is at most this many parts and indices: enough to spread a draw call's
// fixed cost thin, small enough that the repeated indices of every mesh stay ~1 MiB.
constexpr int kMaxPartsPerDraw = 256;
constexpr int kMaxIndicesPerDraw = 8192;
constexpr int kMaxShortIndex = 65535;
}  // namespace

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
  if (this == &o) return *this;
  Release();
  vao_ = o.vao_;
  vbo_ = o.vbo_;
  ebo_ = o.ebo_;
  partVao_ = o.partVao_;
  partEbo_ = o.partEbo_;
  cornerTex_ = o.cornerTex_;
  partsPerDraw_ = o.partsPerDraw_;
  vertexCount_ = o.vertexCount_;
  indexCount_ = o.indexCount_;
  centre_ = o.centre_;
  radius_ = o.radius_;
  min_ = o.min_;
  max_ = o.max_;
  o.vao_ = o.vbo_ = o.ebo_ = o.partVao_ = o.partEbo_ = o.cornerTex_ = 0;
  o.partsPerDraw_ = 1;
  o.vertexCount_ = o.indexCount_ = 0;
  return *this;
}

void GpuMesh::Release() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (partEbo_) glDeleteBuffers(1, &partEbo_);
  if (partVao_) glDeleteVertexArrays(1, &partVao_);
  if (cornerTex_) glDeleteTextures(1, &cornerTex_);
  vao_ = vbo_ = ebo_ = partVao_ = partEbo_ = cornerTex_ = 0;
  partsPerDraw_ = 1;
  vertexCount_ = indexCount_ = 0;
}

void GpuMesh::Upload(const MeshData& source, bool manyParts) {
  Release();
  MeshData welded;
  const MeshData* use = &source;
  if (source.indices.empty()) {
    welded = source;
    welded.Weld();
    use = &welded;
  }
  const MeshData& mesh = *use;
  vertexCount_ = static_cast<int>(mesh.vertices.size());
  indexCount_ = static_cast<int>(mesh.indices.size());
  min_ = mesh.boundsMin;
  max_ = mesh.boundsMax;
  centre_ = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  radius_ = 0.0f;
  for (const auto& v : mesh.vertices) radius_ = std::max(radius_, glm::length(v.position - centre_));
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glGenBuffers(1, &ebo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  glGenTextures(1, &cornerTex_);
  glBindTexture(GL_TEXTURE_BUFFER, cornerTex_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGB32F, vbo_);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  static_assert(sizeof(MeshVertex) == 3 * sizeof(Vec3), "a corner is three RGB texels");
  if (manyParts && indexCount_ > 0 && vertexCount_ > 0) {
    partsPerDraw_ = std::max(1, std::min({kMaxPartsPerDraw, kMaxIndicesPerDraw / indexCount_,
                                          (kMaxShortIndex + 1) / vertexCount_}));
  }
  glGenVertexArrays(1, &partVao_);
  glBindVertexArray(partVao_);
  if (partsPerDraw_ > 1) {
    std::vector<uint16_t> repeated;
    repeated.reserve(static_cast<size_t>(partsPerDraw_ * indexCount_));
    for (int k = 0; k < partsPerDraw_; ++k) {
      for (uint32_t i : mesh.indices) repeated.push_back(static_cast<uint16_t>(i + k * vertexCount_));
    }
    glGenBuffers(1, &partEbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(repeated.size() * sizeof(uint16_t)),
                 repeated.data(), GL_STATIC_DRAW);
  } else {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  }
  glBindVertexArray(0);
}

int GpuMesh::Draw(unsigned instanceBuffer, size_t byteOffset, int count) const {
  if (!vao_ || count <= 0 || indexCount_ == 0) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i) {
    glVertexAttribPointer(
        3 + i, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, model) + i * sizeof(Vec4)));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, stripe)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, stripeParams)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
  return 1;
}

int GpuMesh::DrawParts(int firstPart, int count, const PartFetch& fetch) const {
  if (!partVao_ || count <= 0 || indexCount_ == 0) return 0;
  glBindVertexArray(partVao_);
  glActiveTexture(GL_TEXTURE0 + kCornerTextureUnit);
  glBindTexture(GL_TEXTURE_BUFFER, cornerTex_);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(fetch.partVertices, vertexCount_);
  int calls = 0;
  for (int done = 0; done < count; done += partsPerDraw_) {
    glUniform1i(fetch.firstPart, firstPart + done);
    if (partsPerDraw_ > 1) {
      const int parts = std::min(partsPerDraw_, count - done);
      glDrawElements(GL_TRIANGLES, parts * indexCount_, GL_UNSIGNED_SHORT, nullptr);
    } else {
      glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    }
    ++calls;
  }
  return calls;
}

}  // namespace engine
