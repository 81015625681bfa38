// LineRenderer: draws debug lines over the rendered frame with the camera's
// view-projection (OpenGL 3.3 core). Lines are tested against the scene's depth, pulled
// a little towards the eye so lines lying on a surface stay visible; "x-ray" draws them
// through everything. Two buffers: one kept until replaced (the navigation mesh), one
// refilled each frame; both grow and never shrink, so steady frames allocate nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/overlay/DebugLineBatch.h"

namespace engine {

class LineRenderer {
 public:
  enum class Layer { Kept, Frame };

  LineRenderer() = default;
  ~LineRenderer();
  LineRenderer(const LineRenderer&) = delete;
  LineRenderer& operator=(const LineRenderer&) = delete;

  // Needs the GL context current; false (logged) when the program does not build.
  bool Init();
  bool ready() const { return program_ != 0; }

  void Upload(Layer layer, const std::vector<DebugLineVertex>& vertices);
  // Draws the frame layer, and the kept one when asked, into the bound framebuffer.
  void Draw(const Mat4& viewProj, const Vec3& eye, bool drawKept, bool xray);

 private:
  struct Buffer {
    unsigned vao = 0;
    unsigned vbo = 0;
    size_t capacityBytes = 0;
    int vertexCount = 0;
  };
  void Create(Buffer& b);
  void Destroy(Buffer& b);
  void DrawBuffer(const Buffer& b) const;

  unsigned program_ = 0;
  int viewProjLoc_ = -1;
  int eyeLoc_ = -1;
  int pullLoc_ = -1;
  Buffer kept_;
  Buffer frame_;
};

}  // namespace engine
