/*
 * Draws the visible ground ribbons as blended strips over the world already in the frame. Init
 * makes the vertex array and buffer, Draw turns each ribbon's points into a strip on the CPU, and
 * ProgramReady builds the shaders when the first drawable ribbon turns up. One vertex list and one
 * GPU buffer serve all ribbons in turn, so each is uploaded and drawn before the next is built.
 * Init must run before Draw, and both need a current GL context, as does the destructor.
 */
#include "platform/render/RibbonPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/GroundRibbon.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCoord;  // along (metres), across (-1..1)
uniform mat4 uViewProj;
out vec2 vCoord;
void main() {
  vCoord = aCoord;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Arrow marks pointing along the band, moving on as time passes, on a softer band
// that fades in from the start and out at both edges.
const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
uniform float uFlow;    // metres the marks have moved
uniform float uLength;  // of the whole band
in vec2 vCoord;
out vec4 fragColor;
void main() {
  float across = abs(vCoord.y);
  float edge = 1.0 - smoothstep(0.7, 1.0, across);
  float c = fract((vCoord.x + across * 0.9 - uFlow) / 2.4);
  float mark = smoothstep(0.0, 0.06, c) * (1.0 - smoothstep(0.34, 0.4, c));
  float fade = smoothstep(0.0, 2.5, vCoord.x) * (0.6 + 0.4 * smoothstep(uLength - 4.0, uLength, vCoord.x));
  float a = uColor.a * edge * fade * (0.35 + 0.65 * mark);
  fragColor = vec4(mix(uColor.rgb, vec3(1.0), 0.35 * mark), a);
}
)";

}  // namespace

RibbonPass::~RibbonPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Records the vertex layout only. The buffer gets no storage here: capacity_ is still 0, so the
// first ribbon drawn allocates it.
bool RibbonPass::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  // Reads two floats from `along` on, so `across` must stay right behind it in Vertex to arrive as
  // aCoord.y.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, along)));
  glBindVertexArray(0);
  vertices_.reserve(1024);
  return true;
}

bool RibbonPass::ProgramReady() {
  if (program_.id()) return true;
  if (!program_.BuildOnce("ribbon", kVertex, kFragment)) return false;
  viewProj_ = program_.Location("uViewProj");
  color_ = program_.Location("uColor");
  flow_ = program_.Location("uFlow");
  length_ = program_.Location("uLength");
  return true;
}

int RibbonPass::Draw(const Mat4& viewProj, float seconds) {
  const auto& ribbons = GroundRibbon::Visible();
  int calls = 0;
  bool ready = false;
  for (const GroundRibbon* r : ribbons) {
    const auto& pts = r->points();
    if (pts.size() < 2) continue;
    // Two vertices a point, either side of the line's direction there (flat on the ground).
    vertices_.clear();
    float along = 0.0f;
    const float half = r->width * 0.5f;
    for (size_t i = 0; i < pts.size(); ++i) {
      if (i > 0) along += glm::length(pts[i] - pts[i - 1]);
      // The direction at a point runs from its previous to its next neighbour; the two ends use
      // the one they have. For (0,0,0), (2,0,0), (2,0,2) the middle point gets (2,0,2), which
      // halves the corner.
      const Vec3 d = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
      Vec2 flat(d.x, d.z);
      const float len = glm::length(flat);
      // Coinciding neighbours or a vertical step leave no direction on the ground, and dividing by
      // that length would give NaN; +z stands in.
      flat = len > 1e-5f ? flat / len : Vec2(0.0f, 1.0f);
      const Vec3 side(-flat.y * half, 0.0f, flat.x * half);
      vertices_.push_back({pts[i] - side, along, -1.0f});
      vertices_.push_back({pts[i] + side, along, 1.0f});
    }
    // State is set once, at the first ribbon with two points or more. Without a program Draw
    // leaves before touching any of it.
    if (!ready) {
      if (!ProgramReady()) return 0;
      program_.Use();
      GlProgram::Set(viewProj_, viewProj);
      glBindVertexArray(vao_);
      glBindBuffer(GL_ARRAY_BUFFER, vbo_);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Ribbons are tested against depth but do not write it, so they cannot hide one another
      // where they cross.
      glDepthMask(GL_FALSE);
      glDepthFunc(GL_LEQUAL);
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-2.0f, -8.0f);
      ready = true;
    }
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
      // At least doubles, so slowly growing ribbons seldom reallocate: with 4000 bytes held, a
      // need of 4400 gives 8000.
      capacity_ = std::max(bytes, capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    GlProgram::Set(color_, r->color);
    GlProgram::Set(flow_, seconds * r->flowSpeed);
    GlProgram::Set(length_, along);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices_.size()));
    ++calls;
  }
  // Puts back fixed values, not the ones found on entry, so the passes around this one must expect
  // these.
  if (ready) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }
  return calls;
}

}  // namespace engine
