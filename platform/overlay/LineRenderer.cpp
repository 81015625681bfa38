#include "platform/overlay/LineRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/core/Log.h"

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

GLuint CompileStage(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Errorf("overlay: line %s shader does not compile: %s",
                kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

LineRenderer::~LineRenderer() {
  for (Buffer& b : buffers_) Destroy(b);
  if (program_) glDeleteProgram(program_);
}

bool LineRenderer::Init() {
  if (program_) return true;
  const GLuint vs = CompileStage(GL_VERTEX_SHADER, kVertex);
  const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Errorf("overlay: the line program does not link: %s", log);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  viewProjLoc_ = glGetUniformLocation(p, "uViewProj");
  eyeLoc_ = glGetUniformLocation(p, "uEye");
  pullLoc_ = glGetUniformLocation(p, "uPull");
  for (Buffer& b : buffers_) Create(b);
  return true;
}

void LineRenderer::Create(Buffer& b) {
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glEnableVertexAttribArray(0);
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
  b = Buffer{};
}

void LineRenderer::Upload(Layer layer, const std::vector<DebugLineVertex>& vertices) {
  Buffer& b = buffers_[static_cast<int>(layer)];
  const bool stays = layer == Layer::NavMesh;
  if (!b.vbo) return;
  const size_t bytes = vertices.size() * sizeof(DebugLineVertex);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  if (bytes > b.capacityBytes) {
    b.capacityBytes = std::max(bytes, b.capacityBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacityBytes), nullptr,
                 stays ? GL_STATIC_DRAW : GL_STREAM_DRAW);
  } else if (!stays) {
    // Orphan the old storage rather than wait for the GPU to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacityBytes), nullptr, GL_STREAM_DRAW);
  }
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
  if (!program_) return;
  bool any = false;
  for (int i = 0; i < kLayers; ++i) any = any || ((layers >> i) & 1u && buffers_[i].vertexCount > 0);
  if (!any) return;
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(eyeLoc_, eye.x, eye.y, eye.z);
  glUniform1f(pullLoc_, xray ? 0.0f : 0.004f);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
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
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine
