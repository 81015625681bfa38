#include "platform/render/DayCycle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// Where the light comes from: compass bearing (0 north, 90 east) and height above the
// horizon, degrees. Bearings run on past +-360 so neighbouring keys blend the short way.
struct DayKey {
  float hours;
  float bearing, elevation;
  Vec3 light;
  float intensity;
  Vec3 ambSky, ambGround;
  float ambient;
  Vec3 skyTop, skyHorizon, fog;
};

// Noon is the long-standing daylight; the moon stands to the south-east at night.
// clang-format off
// hours, bearing, elevation, light colour, light intensity, ambient from the sky, from
// the ground, ambient strength, sky top, sky at the horizon, fog
constexpr DayKey kKeys[] = {
    {0.0f, 160.0f, 55.0f, {0.62f, 0.72f, 1.0f}, 0.5f, {0.38f, 0.48f, 0.80f}, {0.22f, 0.24f, 0.34f}, 0.78f, {0.04f, 0.07f, 0.18f}, {0.14f, 0.19f, 0.34f}, {0.13f, 0.17f, 0.28f}},
    {4.5f, 120.0f, 35.0f, {0.62f, 0.72f, 1.0f}, 0.46f, {0.38f, 0.48f, 0.80f}, {0.22f, 0.24f, 0.34f}, 0.78f, {0.05f, 0.08f, 0.20f}, {0.16f, 0.20f, 0.36f}, {0.14f, 0.18f, 0.30f}},
    {6.0f, 90.0f, 8.0f, {1.0f, 0.66f, 0.44f}, 1.05f, {0.58f, 0.58f, 0.74f}, {0.48f, 0.38f, 0.32f}, 0.9f, {0.32f, 0.40f, 0.64f}, {0.96f, 0.66f, 0.48f}, {0.88f, 0.66f, 0.54f}},
    {8.0f, 75.0f, 22.0f, {1.0f, 0.80f, 0.60f}, 1.15f, {0.60f, 0.68f, 0.84f}, {0.53f, 0.44f, 0.33f}, 0.86f, {0.26f, 0.46f, 0.78f}, {0.86f, 0.80f, 0.76f}, {0.88f, 0.78f, 0.66f}},
    {12.0f, 41.6f, 31.1f, {1.0f, 0.87f, 0.68f}, 1.25f, {0.62f, 0.72f, 0.88f}, {0.55f, 0.46f, 0.34f}, 0.9f, {0.22f, 0.46f, 0.80f}, {0.80f, 0.82f, 0.82f}, {0.88f, 0.80f, 0.68f}},
    {16.5f, -55.0f, 25.0f, {1.0f, 0.82f, 0.60f}, 1.15f, {0.62f, 0.68f, 0.82f}, {0.55f, 0.44f, 0.32f}, 0.86f, {0.24f, 0.42f, 0.74f}, {0.86f, 0.76f, 0.66f}, {0.88f, 0.74f, 0.60f}},
    {18.5f, -80.0f, 6.0f, {1.0f, 0.54f, 0.32f}, 1.05f, {0.56f, 0.50f, 0.68f}, {0.48f, 0.34f, 0.28f}, 0.9f, {0.24f, 0.24f, 0.48f}, {0.96f, 0.54f, 0.36f}, {0.80f, 0.52f, 0.44f}},
    {20.0f, -140.0f, 30.0f, {0.62f, 0.72f, 1.0f}, 0.46f, {0.38f, 0.48f, 0.80f}, {0.22f, 0.24f, 0.34f}, 0.78f, {0.06f, 0.08f, 0.22f}, {0.18f, 0.20f, 0.38f}, {0.15f, 0.18f, 0.31f}},
    {24.0f, -200.0f, 55.0f, {0.62f, 0.72f, 1.0f}, 0.5f, {0.38f, 0.48f, 0.80f}, {0.22f, 0.24f, 0.34f}, 0.78f, {0.04f, 0.07f, 0.18f}, {0.14f, 0.19f, 0.34f}, {0.13f, 0.17f, 0.28f}},
};
// clang-format on

float Luminance(const Vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

void DayCycle::Apply(float hours, LightingSettings& out) {
  float h = std::fmod(hours, 24.0f);
  if (!(h >= 0.0f)) h = h < 0.0f ? h + 24.0f : 0.0f;  // negative wraps; NaN reads as midnight
  size_t i = 0;
  while (i + 2 < std::size(kKeys) && h >= kKeys[i + 1].hours) ++i;
  const DayKey& a = kKeys[i];
  const DayKey& b = kKeys[i + 1];
  const float t = glm::clamp((h - a.hours) / (b.hours - a.hours), 0.0f, 1.0f);
  auto mix = [t](auto x, auto y) { return x + (y - x) * t; };

  const float bearing = mix(a.bearing, b.bearing) * math::kDeg2Rad;
  const float elevation = mix(a.elevation, b.elevation) * math::kDeg2Rad;
  const Vec3 toLight(std::sin(bearing) * std::cos(elevation), std::sin(elevation),
                     std::cos(bearing) * std::cos(elevation));
  out.sunDirection = -toLight;
  out.sunColor = mix(a.light, b.light);
  out.sunIntensity = mix(a.intensity, b.intensity);
  out.ambientSky = mix(a.ambSky, b.ambSky);
  out.ambientGround = mix(a.ambGround, b.ambGround);
  out.ambientIntensity = mix(a.ambient, b.ambient);
  out.skyTop = mix(a.skyTop, b.skyTop);
  out.skyHorizon = mix(a.skyHorizon, b.skyHorizon);
  out.fogColor = mix(a.fog, b.fog);
}

float DayCycle::Brightness(const LightingSettings& l) {
  const float direct = Luminance(l.sunColor) * l.sunIntensity * std::max(0.0f, -l.sunDirection.y);
  const float ambient = Luminance((l.ambientSky + l.ambientGround) * 0.5f) * l.ambientIntensity;
  return direct + ambient;
}

}  // namespace engine
