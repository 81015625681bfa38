/*
 * Keeps one vertex array and buffer per layer and draws the chosen layers as line lists with a
 * single shader. Init must succeed first, as Upload and Draw do nothing before it. Upload replaces
 * a layer's whole contents, which are then drawn each frame until the next Upload.
 */
#include "platform/overlay/LineRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uPull;
out vec3 vColor;
void main() {
  // A fraction of the way towards the eye: a few centimetres near, more far away,
  // which keeps depth-tested lines on top of the surface they outline.
  vec3 p = mix(aPosition, uEye, uPull);
  gl_Position = uViewProj * vec4(p, 1.0);
  vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace

// Deletes GL objects, so the context must be current if Init has created any.
LineRenderer::~LineRenderer() {
  for (Buffer& b : buffers_) Destroy(b);
}

bool LineRenderer::Init() {
  // The program's id is what marks the renderer ready. Buffers are made only after it builds, so a
  // failed Init leaves none behind and can be repeated.
  if (ready()) return true;
  if (!program_.Build("overlay lines", kVertex, kFragment)) return false;
  viewProjLoc_ = program_.Location("uViewProj");
  eyeLoc_ = program_.Location("uEye");
  pullLoc_ = program_.Location("uPull");
  for (Buffer& b : buffers_) Create(b);
  return true;
}

void LineRenderer::Create(Buffer& b) {
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so drawing binds only the array.
  // Upload may resize the storage because the buffer keeps its name. Locations 0 and 1 match the
  // vertex shader's inputs.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DebugLineVertex),
                        reinterpret_cast<const void*>(offsetof(DebugLineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(DebugLineVertex),
                        reinterpret_cast<const void*>(offsetof(DebugLineVertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void LineRenderer::Destroy(Buffer& b) {
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  // Zeroed handles make a second Destroy harmless.
  b = Buffer{};
}

void LineRenderer::Upload(Layer layer, const std::vector<DebugLineVertex>& vertices) {
  Buffer& b = buffers_[static_cast<int>(layer)];
  const bool stays = layer == Layer::NavMesh;
  if (!b.vbo) return;
  const size_t bytes = vertices.size() * sizeof(DebugLineVertex);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  if (bytes > b.capacityBytes) {
    // At least doubling keeps reallocations rare: from 1000 bytes, a need for 1200 gives 2000, and
    // a need for 5000 gives 5000.
    b.capacityBytes = std::max(bytes, b.capacityBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacityBytes), nullptr,
                 stays ? GL_STATIC_DRAW : GL_STREAM_DRAW);
  } else if (!stays) {
    // Orphan the old storage rather than wait for the GPU to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacityBytes), nullptr, GL_STREAM_DRAW);
  }
  // An empty list uploads nothing, but the count below becomes 0, so the layer stops drawing while
  // its storage is kept.
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  b.vertexCount = static_cast<int>(vertices.size());
}

void LineRenderer::DrawBuffer(const Buffer& b) const {
  if (b.vertexCount <= 0) return;
  glBindVertexArray(b.vao);
  glDrawArrays(GL_LINES, 0, b.vertexCount);
}

void LineRenderer::Draw(const Mat4& viewProj, const Vec3& eye, unsigned layers, bool xray) {
  if (!ready()) return;
  bool any = false;
  // Looks for something to draw before any GL state is touched.
  for (int i = 0; i < kLayers; ++i) any = any || ((layers >> i) & 1u && buffers_[i].vertexCount > 0);
  if (!any) return;
  program_.Use();
  GlProgram::Set(viewProjLoc_, viewProj);
  GlProgram::Set(eyeLoc_, eye);
  // With 0.004 a vertex 10 units from the eye moves 0.04 towards it, and one at 100 moves 0.4.
  // X-ray skips the depth test and needs no pull.
  GlProgram::Set(pullLoc_, xray ? 0.0f : 0.004f);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Lines are tested against depth but never written to it, so they do not hide each other.
  glDepthMask(GL_FALSE);
  if (xray) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  for (int i = 0; i < kLayers; ++i) {
    if ((layers >> i) & 1u) DrawBuffer(buffers_[i]);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  // Restores GL's default depth mask and comparison. Blending, culling and the depth test's switch
  // stay as set above, so a later pass must set its own.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine
