/*
 * Draws live particles as instanced quads. Draw gathers them from the live effects into an alpha
 * and an additive list, in world space and with their age applied, then Submit uploads and draws
 * one list at a time through a shared instance buffer. Init must run first to create the vertex
 * array and buffers; the program waits until there are particles to show.
 */
#include "platform/render/ParticlePass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/particles/ParticleEffect.h"
#include "platform/render/RenderShaders.h"

namespace engine {

ParticlePass::~ParticlePass() {
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticlePass::Init() {
  // Two triangles covering -1 to 1 on both axes, shared by all particles.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Switched on here with one step per instance; their pointers are set in Submit.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  additiveList_.reserve(4096);
  alphaList_.reserve(1024);
  return true;
}

// Locations are fetched once, after the first successful build; a failed build is not tried again.
bool ParticlePass::ProgramReady() {
  if (program_.id()) return true;
  if (!program_.BuildOnce("particle", shaders::ParticleVertex().c_str(), shaders::ParticleFragment().c_str()))
    return false;
  viewProj_ = program_.Location("uViewProj");
  camRight_ = program_.Location("uCamRight");
  camUp_ = program_.Location("uCamUp");
  additive_ = program_.Location("uAdditive");
  camPos_ = program_.Location("uCamPos");
  fog_ = program_.Location("uFog");
  return true;
}

int ParticlePass::Submit(const std::vector<GpuParticle>& list, bool additive) {
  if (list.empty()) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Replaces the whole buffer, so the second list can follow the first without disturbing the draw
  // already issued.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(GpuParticle)), list.data(),
               GL_STREAM_DRAW);
  const GLsizei stride = sizeof(GpuParticle);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuParticle, posSize)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuParticle, color)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuParticle, rotation)));
  // One blend function serves both lists: the colour is added in full while the shader's output
  // alpha fades the background, so alpha 0 purely adds and alpha 1 replaces.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GlProgram::Set(additive_, additive ? 1 : 0);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
  return 1;
}

int ParticlePass::Draw(const Mat4& viewProj, const Vec3& camPos, const Vec3& camRight, const Vec3& camUp,
                       const Vec2& fog, int& particles) {
  additiveList_.clear();
  alphaList_.clear();
  for (const ParticleEffect* fx : ParticleEffect::live()) {
    const int n = fx->particleCount();
    if (n == 0) continue;
    const ParticleSettings& s = fx->settings();
    const bool world = s.worldSpace;
    // Particles simulated in world space are used as they are; the others go through their
    // effect's matrix, fetched once per effect.
    const Mat4 toWorld = world ? Mat4(1.0f) : fx->SimulationToWorld();
    auto& out = s.blend == ParticleBlend::Additive ? additiveList_ : alphaList_;
    for (int i = 0; i < n; ++i) {
      const Particle& p = fx->particles()[static_cast<size_t>(i)];
      // The share of life used up, which drives size and colour: age 1 of 4 gives 0.25, and with
      // an end size factor of 3 a size of 0.2 becomes 0.2 * 1.5 = 0.3.
      const float t = p.age / p.lifetime;
      const Vec3 pos = world ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
      const float size = p.size * math::Lerp(1.0f, s.endSizeFactor, t);
      out.push_back({Vec4(pos, size), glm::mix(p.color, s.endColor, t), p.rotation * math::kDeg2Rad});
    }
  }
  // Written before the early return, so the caller gets the count even when the program could not
  // be built.
  particles = static_cast<int>(additiveList_.size() + alphaList_.size());
  if (particles == 0 || !ProgramReady()) return 0;
  program_.Use();
  GlProgram::Set(viewProj_, viewProj);
  GlProgram::Set(camRight_, camRight);
  GlProgram::Set(camUp_, camUp);
  GlProgram::Set(camPos_, camPos);
  GlProgram::Set(fog_, fog);
  glEnable(GL_BLEND);
  // Without depth writes, a particle's quad cannot cut out others drawn behind it later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Alpha particles go first, so the additive ones brighten them instead of being covered by them.
  int calls = Submit(alphaList_, false);
  calls += Submit(additiveList_, true);
  // Restores depth writes, opaque drawing and culling for later passes.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  return calls;
}

}  // namespace engine
