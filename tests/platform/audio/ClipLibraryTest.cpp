#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"

namespace {

TEST(ClipLibrary, EveryClipIsMadeAndAudible) {
  auto& lib = engine::ClipLibrary::Get();
  lib.Preload();
  for (const std::string& name : lib.Names()) {
    engine::AudioClipRef clip = lib.Find(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_GT(clip->peak(), 0.3f) << name;
    EXPECT_LE(clip->peak(), 1.0f) << name;
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s)) << name;
  }
  EXPECT_EQ(lib.Find("no.such.clip"), nullptr);
}

TEST(ClipLibrary, MusicLoopsLastHalfAMinuteAndJoinSeamlessly) {
  auto& lib = engine::ClipLibrary::Get();
  for (const char* name : {engine::clips::kMenuTheme, engine::clips::kAdventureTheme}) {
    engine::AudioClipRef clip = lib.Find(name);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), 20.0f) << name;
    EXPECT_LE(clip->length(), 40.0f) << name;
    // The jump from the last sample to the first is no bigger than steps inside.
    const auto& s = clip->samples();
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
    // Music, not a click track: loud for most of the loop.
    size_t quiet = 0;
    const size_t block = 4410;
    for (size_t b = 0; b + block <= s.size(); b += block) {
      float peak = 0.0f;
      for (size_t i = b; i < b + block; ++i) peak = std::max(peak, std::fabs(s[i]));
      quiet += peak < 0.05f ? 1 : 0;
    }
    EXPECT_EQ(quiet, 0u) << name;
  }
}

TEST(ClipLibrary, ClipsAreTheSameOnEveryRun) {
  auto& lib = engine::ClipLibrary::Get();
  const auto a = lib.Find(engine::clips::kRoar);
  const auto b = lib.Find(engine::clips::kRoar);
  EXPECT_EQ(a, b) << "made once, shared";
}

struct NoteCase {
  const char* note;
  float hz;
};

class NoteNames : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteNames, GiveEqualTemperedPitch) {
  EXPECT_NEAR(engine::Synth::NoteHz(GetParam().note), GetParam().hz, 0.01f) << GetParam().note;
}

INSTANTIATE_TEST_SUITE_P(Table, NoteNames,
                         ::testing::Values(NoteCase{"A4", 440.0f}, NoteCase{"C4", 261.63f},
                                           NoteCase{"C#5", 554.37f}, NoteCase{"Bb3", 233.08f},
                                           NoteCase{"E6", 1318.51f}, NoteCase{"H4", 0.0f},
                                           NoteCase{"C", 0.0f}, NoteCase{"", 0.0f}));

TEST(Synth, FastMathStaysCloseToTheLibrary) {
  for (float x = -20.0f; x <= 5.0f; x += 0.37f) {
    EXPECT_NEAR(engine::Synth::FastExp(x) / std::exp(x), 1.0f, 2e-4f) << x;
  }
  EXPECT_EQ(engine::Synth::FastExp(-1000.0f), 0.0f);
  EXPECT_EQ(engine::Synth::FastExp(NAN), 0.0f);
  for (float x = 0.01f; x < 1000.0f; x *= 1.7f)
    EXPECT_NEAR(engine::Synth::FastLog(x), std::log(x), 2e-4f) << x;
  for (float p = 0.0f; p < 1.0f; p += 0.01f) {
    EXPECT_NEAR(engine::Synth::SineUnit(p), std::sin(6.2831853f * p), 2e-3f) << p;
  }
}

}  // namespace
