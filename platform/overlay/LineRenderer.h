// LineRenderer: draws debug lines over the rendered frame with the camera's
// view-projection (OpenGL 3.3 core). Lines are tested against the scene's depth, pulled
// a little towards the eye so lines lying on a surface stay visible; "x-ray" draws them
// through everything. One buffer per layer, uploaded when that layer changes (the
// navigation mesh once per mesh); they grow and never shrink, so steady frames
// allocate nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/overlay/DebugLineBatch.h"
#include "platform/render/GlProgram.h"

namespace engine {

class LineRenderer {
 public:
  enum class Layer { NavMesh, Physics, Paths };
  static constexpr int kLayers = 3;

  LineRenderer() = default;
  ~LineRenderer();
  LineRenderer(const LineRenderer&) = delete;
  LineRenderer& operator=(const LineRenderer&) = delete;

  // Needs the GL context current; false (logged) when the program does not build.
  bool Init();
  bool ready() const { return program_.id() != 0; }

  void Upload(Layer layer, const std::vector<DebugLineVertex>& vertices);
  // Draws the layers whose bit (1 << Layer) is set into the bound framebuffer.
  void Draw(const Mat4& viewProj, const Vec3& eye, unsigned layers, bool xray);
  static constexpr unsigned Bit(Layer l) { return 1u << static_cast<unsigned>(l); }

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

  GlProgram program_;
  int viewProjLoc_ = -1;
  int eyeLoc_ = -1;
  int pullLoc_ = -1;
  Buffer buffers_[kLayers];
};

}  // namespace engine
