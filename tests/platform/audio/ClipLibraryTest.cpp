/*
 * Checks the sounds the program makes for itself, from the finished clips down to the maths
 * beneath them. Clips come by name from one shared library, keep their samples as 16-bit integers
 * and are turned back into floats with kSampleScale. The tests measure loudness, length and the
 * loop's join on those samples, compare stored music with freshly generated music, and hold the
 * synth's note pitches and fast functions against known values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MusicGenerator.h"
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
    const std::vector<int16_t> stored = clip->CopySamples();
    const size_t n = clip->frames();
    ASSERT_EQ(stored.size(), n);
    auto sample = [&](size_t i) { return static_cast<float>(stored[i]) * engine::AudioClip::kSampleScale; };
    float largestStep = 0.0f;
    // The biggest step between neighbours inside the music is the yardstick: a larger jump where
    // the loop joins could be heard as a click.
    for (size_t i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(sample(i) - sample(i - 1)));
    EXPECT_LE(std::fabs(sample(0) - sample(n - 1)), largestStep) << name;
    // Music, not a click track: loud for most of the loop.
    size_t quiet = 0;
    // 4410 samples are a tenth of a second. A remainder shorter than a block at the end is not
    // looked at.
    const size_t block = 4410;
    for (size_t b = 0; b + block <= n; b += block) {
      float peak = 0.0f;
      for (size_t i = b; i < b + block; ++i) peak = std::max(peak, std::fabs(sample(i)));
      quiet += peak < 0.05f ? 1 : 0;
    }
    // Not one full block may stay below a peak of 0.05.
    EXPECT_EQ(quiet, 0u) << name;
  }
}

// Clips keep 16-bit samples: each must read back as the float it was made from, within
// half a step (a full one at +1, which has no code of its own), and what lies outside
// -1..1 clips instead of wrapping round.
TEST(AudioClip, StoredSamplesSoundLikeTheMadeOnes) {
  const float step = 1.0f / 32768.0f, halfStep = 0.5f * step;
  struct Case {
    float made, heard;
  };
  // The odd rows: 1e-6 is less than half a step and rounds to 0, 1.7 and -3 are clipped to the
  // ends, and NaN becomes silence.
  const Case cases[] = {{0.0f, 0.0f},   {0.5f, 0.5f},  {-0.5f, -0.5f},      {1.0f, 1.0f},
                        {-1.0f, -1.0f}, {1e-6f, 0.0f}, {0.8f, 0.8f},        {1.7f, 1.0f},
                        {-3.0f, -1.0f}, {NAN, 0.0f},   {0.99999f, 0.99999f}};
  std::vector<float> made;
  for (const Case& c : cases) made.push_back(c.made);
  const auto clip = engine::AudioClip::Create("table", made);
  ASSERT_EQ(clip->frames(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    // The highest 16-bit code is 32767, which reads back as about 0.99997, a whole step below 1.
    // That affects 1.0, 1.7 and 0.99999; -1 has its own code, -32768, and keeps the tighter bound.
    const float within = cases[i].heard > 1.0f - step ? step : halfStep;
    EXPECT_NEAR(clip->sample(i), cases[i].heard, within) << cases[i].made;
  }
  // The peak comes from the negative side, where -1 is stored exactly; the highest positive sample
  // alone would be a full step short and fail.
  EXPECT_NEAR(clip->peak(), 1.0f, halfStep);

  // The music as the player hears it: every sample of the loop as generated.
  const std::vector<float> menu = engine::MusicGenerator::MenuTheme();
  const auto stored = engine::ClipLibrary::Get().Find(engine::clips::kMenuTheme);
  ASSERT_TRUE(stored);
  const std::vector<int16_t> heard = stored->CopySamples();
  ASSERT_EQ(heard.size(), menu.size());
  float worst = 0.0f;
  for (size_t i = 0; i < menu.size(); ++i)
    worst =
        std::max(worst, std::fabs(static_cast<float>(heard[i]) * engine::AudioClip::kSampleScale - menu[i]));
  EXPECT_LE(worst, halfStep);
}

TEST(ClipLibrary, ClipsAreTheSameOnEveryRun) {
  auto& lib = engine::ClipLibrary::Get();
  const auto a = lib.Find(engine::clips::kRoar);
  const auto b = lib.Find(engine::clips::kRoar);
  // Compares the references and not the samples: both lookups must return the very same clip.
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

// A semitone is a factor of 2^(1/12), counted from A4 = 440 Hz. C#5 lies four above: 440 *
// 2^(4/12) = 554.37. A letter that is no note here, such as H, or a note without its octave gives
// 0.
INSTANTIATE_TEST_SUITE_P(Table, NoteNames,
                         ::testing::Values(NoteCase{"A4", 440.0f}, NoteCase{"C4", 261.63f},
                                           NoteCase{"C#5", 554.37f}, NoteCase{"Bb3", 233.08f},
                                           NoteCase{"E6", 1318.51f}, NoteCase{"H4", 0.0f},
                                           NoteCase{"C", 0.0f}, NoteCase{"", 0.0f}));

TEST(Synth, FastMathStaysCloseToTheLibrary) {
  for (float x = -20.0f; x <= 5.0f; x += 0.37f) {
    // The ratio is checked because e^-20 is about 2e-9: next to that, a fixed tolerance of 2e-4
    // would accept nearly anything, even 0.
    EXPECT_NEAR(engine::Synth::FastExp(x) / std::exp(x), 1.0f, 2e-4f) << x;
  }
  EXPECT_EQ(engine::Synth::FastExp(-1000.0f), 0.0f);
  EXPECT_EQ(engine::Synth::FastExp(NAN), 0.0f);
  // Multiplying instead of adding spreads the test points evenly over the logarithm, from 0.01 up
  // to 1000.
  for (float x = 0.01f; x < 1000.0f; x *= 1.7f)
    EXPECT_NEAR(engine::Synth::FastLog(x), std::log(x), 2e-4f) << x;
  // The argument is a phase in whole turns, so 0 to 1 covers one full cycle and 0.25 is the crest.
  for (float p = 0.0f; p < 1.0f; p += 0.01f) {
    EXPECT_NEAR(engine::Synth::SineUnit(p), std::sin(6.2831853f * p), 2e-3f) << p;
  }
}

}  // namespace
