// UiPass: submits the interface's draw list over the finished 3D frame: one vertex and
// index upload, then one draw per command with its texture and clip (commands without
// a texture use a program that does not sample one).
#pragma once

#include <vector>

#include "platform/render/GlProgram.h"

namespace engine {

class UiDrawList;

class UiPass {
 public:
  ~UiPass();
  bool Init();
  int Draw(const UiDrawList& list, int width, int height);

 private:
  struct Texture {
    uint32_t id;
    uint32_t version;
    unsigned gl;
    int width = 0, height = 0;  // the driver's storage, once made
    float rowsScale = 1.0f;     // the texture's height over the rows stored
  };
  // The texture to bind and the scale its v coordinates take.
  unsigned TextureFor(uint32_t id, const UiDrawList& list, float& rowsScale);

  GlProgram program_, plain_;
  int screen_ = -1, sampler_ = -1, rowsScale_ = -1, plainScreen_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0;
  std::vector<Texture> textures_;
};

}  // namespace engine
