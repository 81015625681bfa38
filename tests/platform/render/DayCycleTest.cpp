/*
 * Samples the lighting DayCycle gives for an hour and checks how it behaves over the day:
 * brightest at noon, readable and bluish at night, equal to the default LightingSettings at noon,
 * and without jumps. Every sample is applied to newly constructed settings, so no field carries
 * over from the hour before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DayCycle.h"

using engine::DayCycle;
using engine::LightingSettings;
using engine::Vec3;

namespace {

LightingSettings At(float hours) {
  LightingSettings l;
  DayCycle::Apply(hours, l);
  return l;
}

float Brightness(float hours) { return DayCycle::Brightness(At(hours)); }

// The largest channel difference, so a jump in one channel is not averaged away: differences of
// 0.01, 0.04 and 0.02 give 0.04.
float MaxChannelStep(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b});
}

}  // namespace

TEST(DayCycle, NoonIsTheBrightestHourAndNightStaysReadable) {
  const float noon = Brightness(DayCycle::kNoon);
  // Quarter hours are exact in binary, so the loop takes 96 samples, 0 to 23.75, without drift.
  for (float h = 0.0f; h < 24.0f; h += 0.25f) EXPECT_LE(Brightness(h), noon + 1e-5f) << h << " h";

  struct Case {
    float hours;
    float atLeast, atMost;  // brightness as a share of noon's
  };
  const Case cases[] = {
      {DayCycle::kNight, 0.35f, 0.65f}, {2.0f, 0.35f, 0.65f},          {22.0f, 0.35f, 0.65f},
      {DayCycle::kDawn, 0.4f, 0.9f},    {DayCycle::kDusk, 0.4f, 0.9f}, {9.0f, 0.8f, 1.0f},
  };
  for (const Case& c : cases) {
    const float share = Brightness(c.hours) / noon;
    EXPECT_GE(share, c.atLeast) << c.hours << " h";
    EXPECT_LE(share, c.atMost) << c.hours << " h";
  }
  // Moonlight is bluish, the low sun warm.
  const LightingSettings night = At(DayCycle::kNight), dusk = At(DayCycle::kDusk);
  EXPECT_GT(night.sunColor.b, night.sunColor.r);
  EXPECT_GT(night.ambientSky.b, night.ambientSky.r);
  EXPECT_GT(dusk.sunColor.r, dusk.sunColor.b);
}

TEST(DayCycle, NoonKeepsTheLongStandingDaylight) {
  // plain stays as constructed and is the reference the noon light must match.
  const LightingSettings plain, noon = At(DayCycle::kNoon);
  // For unit vectors this allows a turn of about 0.8 degrees.
  EXPECT_GT(glm::dot(plain.sunDirection, noon.sunDirection), 0.9999f);
  EXPECT_LT(MaxChannelStep(plain.sunColor, noon.sunColor), 1e-5f);
  EXPECT_LT(MaxChannelStep(plain.skyTop, noon.skyTop), 1e-5f);
  EXPECT_LT(MaxChannelStep(plain.fogColor, noon.fogColor), 1e-5f);
  EXPECT_FLOAT_EQ(plain.sunIntensity, noon.sunIntensity);
}

TEST(DayCycle, TheLightChangesSmoothlyRoundTheClockAndAcrossMidnight) {
  const float step = 0.05f;
  LightingSettings prev = At(-step);  // 23.95 h, so the walk crosses midnight
  // Adding 0.05 repeatedly gathers rounding error; half a step of slack keeps the sample at 24 h
  // from being lost.
  for (float h = 0.0f; h <= 24.0f + step * 0.5f; h += step) {
    const LightingSettings l = At(h);
    // The direction is the way the light travels, so a negative y points down; -0.05 is about 3
    // degrees below level.
    EXPECT_LT(l.sunDirection.y, -0.05f) << h << " h: the light comes from above the horizon";
    EXPECT_NEAR(glm::length(l.sunDirection), 1.0f, 1e-4f);
    // Both vectors have unit length, so the dot product is the cosine of the turn: under 3 degrees
    // in each 3 minutes of the clock.
    EXPECT_GT(glm::dot(l.sunDirection, prev.sunDirection), std::cos(3.0f * engine::math::kDeg2Rad)) << h;
    for (auto field :
         {&LightingSettings::sunColor, &LightingSettings::ambientSky, &LightingSettings::ambientGround,
          &LightingSettings::skyTop, &LightingSettings::skyHorizon, &LightingSettings::fogColor}) {
      EXPECT_LT(MaxChannelStep(l.*field, prev.*field), 0.05f) << h << " h";
    }
    EXPECT_LT(std::abs(l.sunIntensity - prev.sunIntensity), 0.05f) << h << " h";
    EXPECT_LT(std::abs(l.ambientIntensity - prev.ambientIntensity), 0.05f) << h << " h";
    prev = l;
  }
  // Hours outside 0..24 wrap onto the same day.
  EXPECT_NEAR(Brightness(26.0f), Brightness(2.0f), 1e-5f);
  // -3 + 24 = 21, so a negative hour counts back from midnight.
  EXPECT_NEAR(Brightness(-3.0f), Brightness(21.0f), 1e-5f);
}
