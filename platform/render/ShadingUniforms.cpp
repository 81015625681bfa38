/*
 * Turns the lighting settings into linear shader values once, then hands them to any number of
 * programs. From makes the FrameShading, Tint may alter it, and Apply sends it to the locations
 * Bind looked up.
 */
#include "platform/render/ShadingUniforms.h"

#include <cmath>

namespace engine {

namespace {
// The shaders work with a gamma of 2 (see toLinear).
Vec3 Linear(const Vec3& c) { return glm::max(c, Vec3(0.0f)) * glm::max(c, Vec3(0.0f)); }
}  // namespace

FrameShading FrameShading::From(const LightingSettings& l, const Vec3& cameraPosition) {
  FrameShading s;
  // The shaders want the way to the sun, hence the sign. A zero direction cannot be normalised.
  s.toSun = -glm::normalize(l.sunDirection);
  s.sunColor = Linear(l.sunColor) * l.sunIntensity * 0.85f;
  s.ambSky = Linear(l.ambientSky);
  s.ambGround = Linear(l.ambientGround);
  s.fogColor = Linear(l.fogColor);
  s.skyTop = Linear(l.skyTop);
  s.skyHorizon = Linear(l.skyHorizon);
  s.fog = {l.fogStart, l.fogEnd};
  s.camPos = cameraPosition;
  s.ambient = l.ambientIntensity;
  return s;
}

void FrameShading::Tint(const Vec4& color) {
  // Mixes from white before squaring, so the tint acts as seen on screen: a channel of 0.5 at
  // alpha 0.5 becomes 0.75, then 0.5625. Repeated calls compound.
  const Vec3 k = Linear(glm::mix(Vec3(1.0f), Vec3(color), glm::clamp(color.a, 0.0f, 1.0f)));
  sunColor *= k;
  ambSky *= k;
  ambGround *= k;
  fogColor *= k;
  skyTop *= k;
  skyHorizon *= k;
}

void ShadingUniforms::Bind(const GlProgram& p) {
  sunDir_ = p.Location("uSunDir");
  sunColor_ = p.Location("uSunColor");
  ambSky_ = p.Location("uAmbSky");
  ambGround_ = p.Location("uAmbGround");
  fogColor_ = p.Location("uFogColor");
  skyTop_ = p.Location("uSkyTop");
  skyHorizon_ = p.Location("uSkyHorizon");
  fog_ = p.Location("uFog");
  camPos_ = p.Location("uCamPos");
  ambient_ = p.Location("uAmbient");
}

// Set takes a location but no program, so the program given to Bind must be in use.
void ShadingUniforms::Apply(const FrameShading& s) const {
  GlProgram::Set(sunDir_, s.toSun);
  GlProgram::Set(sunColor_, s.sunColor);
  GlProgram::Set(ambSky_, s.ambSky);
  GlProgram::Set(ambGround_, s.ambGround);
  GlProgram::Set(fogColor_, s.fogColor);
  GlProgram::Set(skyTop_, s.skyTop);
  GlProgram::Set(skyHorizon_, s.skyHorizon);
  GlProgram::Set(fog_, s.fog);
  GlProgram::Set(camPos_, s.camPos);
  GlProgram::Set(ambient_, s.ambient);
}

}  // namespace engine
