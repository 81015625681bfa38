/*
 * Owns a mesh's GL buffers and draws instances of it. Upload stores the vertices and indices and
 * records attributes 0 to 2 in the vertex array; attributes 3 to 9 are switched on there but get
 * their pointers in Draw, which must therefore supply an instance buffer each time. Moving hands
 * the GL names over, so one object at a time deletes them.
 */
#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

GpuMesh::~GpuMesh() { Release(); }

// The member initialisers run first, so the Release inside the assignment finds zero names and
// deletes nothing.
GpuMesh::GpuMesh(GpuMesh&& o) noexcept { *this = std::move(o); }

GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
  if (this == &o) return *this;
  Release();
  vao_ = o.vao_;
  vbo_ = o.vbo_;
  ebo_ = o.ebo_;
  vertexCount_ = o.vertexCount_;
  indexCount_ = o.indexCount_;
  centre_ = o.centre_;
  radius_ = o.radius_;
  min_ = o.min_;
  max_ = o.max_;
  // The source gives up its names; otherwise its destructor would delete buffers this mesh now
  // uses.
  o.vao_ = o.vbo_ = o.ebo_ = 0;
  o.vertexCount_ = o.indexCount_ = 0;
  return *this;
}

void GpuMesh::Release() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = ebo_ = 0;
  vertexCount_ = indexCount_ = 0;
}

void GpuMesh::Upload(const MeshData& source) {
  Release();
  MeshData welded;
  const MeshData* use = &source;
  // Draw needs indices, so a source without them is welded first, on a copy because the source is
  // const.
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
  // Measured to the farthest vertex, not the corner of the bounds: a ball of radius 0.5 gets about
  // 0.5, where its box's half diagonal would give 0.87.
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
    // Divisor 1 advances these once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  glGenBuffers(1, &ebo_);
  // The vertex array remembers this binding, so it must be made while vao_ is bound; Draw relies
  // on it and binds no index buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

int GpuMesh::Draw(unsigned instanceBuffer, size_t byteOffset, int count) const {
  if (!vao_ || count <= 0 || indexCount_ == 0) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(InstanceData);
  // A mat4 attribute takes four locations, one column each: 3 to 6 read at byteOffset plus 0, 16,
  // 32 and 48.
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

}  // namespace engine
