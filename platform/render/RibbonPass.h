// RibbonPass: every visible GroundRibbon as a triangle strip over the finished world,
// blended and pulled a little towards the camera so it lies on the ground without
// flickering into it. Nothing is drawn in a frame without ribbons, and the program is
// built only when the first ribbon is (it holds about a megabyte of the driver's memory).
#pragma once

#include <vector>

#include "platform/render/GlProgram.h"

namespace engine {

class RibbonPass {
 public:
  ~RibbonPass();
  bool Init();
  // Returns the draw calls issued.
  int Draw(const Mat4& viewProj, float seconds);

 private:
  struct Vertex {
    Vec3 position;
    float along;   // metres from the first point
    float across;  // -1 on one edge, 1 on the other
  };
  bool ProgramReady();

  GlProgram program_;
  int viewProj_ = -1, color_ = -1, flow_ = -1, length_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
