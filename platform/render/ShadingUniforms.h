// ShadingUniforms: the light, sky and fog values every world pass shares, looked up
// once per program and set from the frame's lighting.
#pragma once

#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"

namespace engine {

struct FrameShading {
  Vec3 toSun;                                            // unit, towards the sun
  Vec3 sunColor;                                         // linear, times intensity
  Vec3 ambSky, ambGround, fogColor, skyTop, skyHorizon;  // linear
  Vec2 fog;
  Vec3 camPos;
  float ambient = 0.5f;
  static FrameShading From(const LightingSettings& l, const Vec3& cameraPosition);
  // Multiplies every light, sky and fog colour by `color.rgb` (as seen on screen),
  // `color.a` of the way: the whole world drawn is tinted without a pass of its own.
  void Tint(const Vec4& color);
};

class ShadingUniforms {
 public:
  void Bind(const GlProgram& program);
  void Apply(const FrameShading& s) const;

 private:
  int sunDir_ = -1, sunColor_ = -1, ambSky_ = -1, ambGround_ = -1, fogColor_ = -1, skyTop_ = -1,
      skyHorizon_ = -1, fog_ = -1, camPos_ = -1, ambient_ = -1;
};

}  // namespace engine
