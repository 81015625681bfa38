// Sprite: a named picture, a region of a texture (normally the picture atlas). Sprites
// live for the whole run, so a `const Sprite*` may be kept anywhere.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTexture.h"

namespace engine {

struct Sprite {
  std::string name;
  const UiTexture* texture = nullptr;
  UvRect uv;
  Vec2 size{0.0f};             // pixels in the texture
  Vec4 border{0.0f};           // 9-slice edges in pixels: left, top, right, bottom (0 = not sliced)
  float pixelsPerUnit = 2.0f;  // texture pixels per canvas unit for the slice edges
  bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
