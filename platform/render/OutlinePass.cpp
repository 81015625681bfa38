/*
 * Draws collected parts twice from one instance buffer, first as ghosts and then as rims. A frame
 * goes Clear, Add for each part, then Draw, which sorts and uploads the parts but leaves them in
 * the list. Draw changes the depth function and the culled side but does not switch on depth
 * testing or face culling, so both must already be on.
 */
#include "platform/render/OutlinePass.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

// The attribute locations must match those GpuMesh sets. Dividing each matrix column by its
// squared length turns a scale s into 1/s, as normals need: scale 2 gives 2/4 = 0.5. The push
// grows with distance to cancel perspective: 0.002 at 10 metres moves a vertex 0.02 metres.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;  // rgb, strength
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform float uPush;  // metres out per metre of distance
flat out vec4 vColor;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec4 w = M * vec4(aPos, 1.0);
  // The normal through the inverse transpose of a rotation times a scale.
  vec3 c0 = M[0].xyz, c1 = M[1].xyz, c2 = M[2].xyz;
  vec3 n = c0 * (aNormal.x / max(dot(c0, c0), 1e-8)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-8)) +
           c2 * (aNormal.z / max(dot(c2, c2), 1e-8));
  float len = length(n);
  if (len > 1e-6) w.xyz += n / len * (uPush * length(w.xyz - uCamPos));
  vColor = iColor;
  gl_Position = uViewProj * w;
}
)";

// The part's strength times the pass's alpha: strength 0.5 gives a ghost of 0.2 and a rim of 0.5.
const char* kFragment = R"(#version 330 core
uniform float uAlpha;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, clamp(vColor.a * uAlpha, 0.0, 1.0)); }
)";

// How strongly a hidden part shows through what is in front of it.
constexpr float kGhostAlpha = 0.4f;

}  // namespace

OutlinePass::~OutlinePass() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool OutlinePass::Init() {
  glGenBuffers(1, &buffer_);
  parts_.reserve(256);
  upload_.reserve(256);
  return true;
}

// The uniform locations are looked up once, right after the build succeeds. After a failure this
// returns false without compiling again.
bool OutlinePass::ProgramReady() {
  if (program_.id()) return true;
  if (!program_.BuildOnce("outline", kVertex, kFragment)) return false;
  viewProj_ = program_.Location("uViewProj");
  camPos_ = program_.Location("uCamPos");
  push_ = program_.Location("uPush");
  alpha_ = program_.Location("uAlpha");
  return true;
}

void OutlinePass::Add(int mesh, const Mat4& model, const Vec4& color) {
  Part p;
  p.mesh = mesh;
  p.instance.model = model;
  p.instance.color = color;
  // This shader reads no stripes, but the instance keeps the full layout because GpuMesh::Draw
  // steps through the buffer by sizeof(InstanceData).
  p.instance.stripe = Vec4(0.0f);
  p.instance.stripeParams = Vec4(0.0f);
  parts_.push_back(p);
}

int OutlinePass::Draw(const GpuMesh* meshes, const Mat4& viewProj, const Vec3& camPos, float rimPerMetre) {
  if (parts_.empty() || !ProgramReady()) return 0;
  // One upload, parts of a mesh side by side so each mesh is one instanced draw.
  std::sort(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) { return a.mesh < b.mesh; });
  upload_.clear();
  for (const Part& p : parts_) upload_.push_back(p.instance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = upload_.size() * sizeof(InstanceData);
  // At least doubles when it grows, so slowly rising counts seldom change the size: from room for
  // 10 parts (1120 bytes), 11 parts lead to 2240.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Fresh storage each time, so the driver need not wait for earlier draws that still read the old
  // contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

  program_.Use();
  GlProgram::Set(viewProj_, viewProj);
  GlProgram::Set(camPos_, camPos);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is tested but not written, so the ghosts leave the world's depth intact for the rim's
  // test.
  glDepthMask(GL_FALSE);
  int calls = 0;
  // Finds each run of equal mesh indices. For meshes 2, 2, 5 it draws two instances at byte 0,
  // then one at byte 224.
  auto drawAll = [&] {
    for (size_t i = 0; i < parts_.size();) {
      size_t j = i;
      while (j < parts_.size() && parts_[j].mesh == parts_[i].mesh) ++j;
      calls += meshes[parts_[i].mesh].Draw(buffer_, i * sizeof(InstanceData), static_cast<int>(j - i));
      i = j;
    }
  };
  // The ghost: the part itself, only where something nearer hides it.
  glDepthFunc(GL_GREATER);
  GlProgram::Set(push_, 0.0f);
  GlProgram::Set(alpha_, kGhostAlpha);
  drawAll();
  // The rim: back faces pushed out, seen only round the silhouette.
  glDepthFunc(GL_LESS);
  glCullFace(GL_FRONT);
  GlProgram::Set(push_, rimPerMetre);
  GlProgram::Set(alpha_, 1.0f);
  drawAll();
  // Puts back culling, depth writes and blending for whatever is drawn next; the depth function
  // stays at GL_LESS.
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine
