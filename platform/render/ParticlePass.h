// ParticlePass: every live particle as a camera-facing quad, additive effects in one
// draw and alpha-blended ones in another. The program is built the first time there are
// particles to draw: many scenes never show one, and a program holds about a megabyte
// of the driver's memory.
#pragma once

#include <vector>

#include "platform/render/GlProgram.h"

namespace engine {

class ParticlePass {
 public:
  ~ParticlePass();
  bool Init();
  // Returns the draw calls issued; `particles` receives the number drawn.
  int Draw(const Mat4& viewProj, const Vec3& camPos, const Vec3& camRight, const Vec3& camUp, const Vec2& fog,
           int& particles);

 private:
  struct GpuParticle {
    Vec4 posSize;
    Vec4 color;
    float rotation;
  };
  bool ProgramReady();
  int Submit(const std::vector<GpuParticle>& list, bool additive);

  GlProgram program_;
  int viewProj_ = -1, camRight_ = -1, camUp_ = -1, additive_ = -1, camPos_ = -1, fog_ = -1;
  unsigned vao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  std::vector<GpuParticle> additiveList_, alphaList_;
};

}  // namespace engine
