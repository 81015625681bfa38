// PictureAtlas: the interface's pictures, drawn by code into one RGBA8 texture at
// start-up (shapes for buttons, panels and sliders, the icons, the round ability
// buttons and the avatars), each a named Sprite.
#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiTexture.h"

namespace engine {

class IconPainter;

class PictureAtlas {
 public:
  static constexpr int kCell = 128;
  static constexpr int kPitch = kCell + 4;  // cells keep a gap so filtering never bleeds

  PictureAtlas();
  const UiTexture& texture() const { return *texture_; }
  const std::deque<Sprite>& sprites() const { return sprites_; }
  const Sprite* Find(std::string_view name) const;

 private:
  IconPainter NextCell(std::string_view name, Vec4 border = Vec4(0.0f));

  std::unique_ptr<UiTexture> texture_;
  std::deque<Sprite> sprites_;  // a deque keeps pointers to sprites valid as it grows
  int next_ = 0;
};

}  // namespace engine
