// DayCycle: the light of the savanna over a day. A time of day (hours, 0..24) gives the
// direction the light comes from (the sun by day, the moon by night), its colour and
// strength, the ambient light, the sky and the fog, blended between a few hand-set keys.
// Night keeps a bluish moonlight and enough ambient that the lion, the animals and the
// HUD stay easy to read.
#pragma once

#include "platform/render/Renderer.h"

namespace engine {

class DayCycle {
 public:
  static constexpr float kDawn = 6.0f, kNoon = 12.0f, kDusk = 18.5f, kNight = 0.0f;

  // Writes the light, ambient, sky and fog colours for `hours` (wrapped into 0..24);
  // fog distances and shadow distance are left as they are.
  static void Apply(float hours, LightingSettings& out);
  // How lit a surface facing up is, roughly (direct plus ambient luminance).
  static float Brightness(const LightingSettings& l);
};

}  // namespace engine
