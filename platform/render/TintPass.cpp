/*
 * Draws one triangle over the whole frame and lets blending multiply the existing picture by a
 * tint. Init must succeed before Draw, which sets the blend and depth state it needs and then sets
 * fixed values again for the passes after it.
 */
#include "platform/render/TintPass.h"

#include <epoxy/gl.h>

#include "platform/render/WorldTint.h"

namespace engine {

namespace {

// Needs no vertex buffer: the corners (-1,-1), (3,-1) and (-1,3) come from the vertex number and
// cover the whole screen.
const char* kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The output multiplies what is there (blend: destination colour times source).
const char* kFragment = R"(#version 330 core
uniform vec4 uColor;  // rgb, strength
uniform float uVignette;
in vec2 vNdc;
out vec4 fragColor;
void main() {
  float corner = clamp(dot(vNdc, vNdc) * 0.5, 0.0, 1.0);
  float k = clamp(uColor.a * (1.0 - uVignette + uVignette * 2.0 * corner), 0.0, 1.0);
  vec3 tint = mix(uColor.rgb, uColor.rgb * uColor.rgb, uVignette * corner);
  fragColor = vec4(mix(vec3(1.0), tint, k), 1.0);
}
)";

}  // namespace

TintPass::~TintPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool TintPass::Init() {
  if (!program_.Build("world tint", kVertex, kFragment)) return false;
  color_ = program_.Location("uColor");
  vignette_ = program_.Location("uVignette");
  // A core profile refuses to draw without a bound vertex array, even an empty one.
  glGenVertexArrays(1, &vao_);
  return true;
}

int TintPass::Draw(const WorldTint& tint) {
  program_.Use();
  GlProgram::Set(color_, tint.color);
  // At 0 the strength is even; at 1 it runs from nothing in the centre to double in the corners,
  // clamped to 1.
  GlProgram::Set(vignette_, tint.vignette);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  return 1;
}

}  // namespace engine
