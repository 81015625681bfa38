// TintPass: multiplies the finished world by a WorldTint's colour in one full-screen
// triangle, stronger towards the corners. Called only while a tint is enabled.
#pragma once

#include "platform/render/GlProgram.h"

namespace engine {

class WorldTint;

class TintPass {
 public:
  ~TintPass();
  bool Init();
  // Returns the draw calls issued.
  int Draw(const WorldTint& tint);

 private:
  GlProgram program_;
  int color_ = -1, vignette_ = -1;
  unsigned vao_ = 0;
};

}  // namespace engine
