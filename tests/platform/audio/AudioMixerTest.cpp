/*
 * Checks the mixer's levels and switches as plain numbers, without playing any sound. Levels go in
 * as decibels by parameter name and come out as a linear gain per group, multiplied by the gain of
 * the parent. The tests that need a mixer make their own, so no setting carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace {

struct DbCase {
  float db;
  float gain;
};

class DecibelsToGain : public ::testing::TestWithParam<DbCase> {};

TEST_P(DecibelsToGain, FollowsTwentyLogRule) {
  const DbCase c = GetParam();
  EXPECT_NEAR(engine::AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
}

// The rule is 10^(dB/20): -20 gives 10^-1 = 0.1. From -80 down the gain is exactly 0, and NaN
// counts as silence too. At -79.9 the expected 1.0116e-4 is just above the tolerance, so a cut-off
// that came too early would fail.
INSTANTIATE_TEST_SUITE_P(Table, DecibelsToGain,
                         ::testing::Values(DbCase{0.0f, 1.0f}, DbCase{-6.0206f, 0.5f}, DbCase{-20.0f, 0.1f},
                                           DbCase{-40.0f, 0.01f}, DbCase{6.0206f, 2.0f},
                                           DbCase{-79.9f, 1.0116e-4f}, DbCase{-80.0f, 0.0f},
                                           DbCase{-200.0f, 0.0f}, DbCase{NAN, 0.0f}));

TEST(AudioMixer, ChildGroupsMultiplyTheirParentsGain) {
  engine::AudioMixer m;
  ASSERT_TRUE(m.SetFloat("Master", -6.0206f));
  ASSERT_TRUE(m.SetFloat("Music", -6.0206f));
  // Two halvings multiply: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(m.music().EffectiveGain(), 0.25f, 1e-4f);
  EXPECT_NEAR(m.sfx().EffectiveGain(), 0.5f, 1e-4f);  // SFX feels only Master
  EXPECT_NEAR(m.master().EffectiveGain(), 0.5f, 1e-4f);
  ASSERT_TRUE(m.SetFloat("Master", -80.0f));
  EXPECT_EQ(m.sfx().EffectiveGain(), 0.0f);
  EXPECT_EQ(m.music().EffectiveGain(), 0.0f);
}

TEST(AudioMixer, ParametersReadBackAsSetAndUnknownNamesAreRefused) {
  engine::AudioMixer m;
  float v = 1.0f;
  ASSERT_TRUE(m.GetFloat("SFX", v));
  EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(m.SetFloat("SFX", -20.0f));
  EXPECT_TRUE(m.GetFloat("SFX", v));
  EXPECT_EQ(v, -20.0f);
  // Out-of-range values are kept as given; only the gain is capped.
  EXPECT_TRUE(m.SetFloat("Music", 50.0f));
  EXPECT_TRUE(m.GetFloat("Music", v));
  EXPECT_EQ(v, 50.0f);
  EXPECT_NEAR(m.music().EffectiveGain(), engine::AudioMixer::DecibelsToGain(engine::AudioMixer::kMaxDb),
              1e-3f);

  // A marker value: a refused read must leave the caller's variable as it was.
  v = 7.0f;
  EXPECT_FALSE(m.SetFloat("music", -3.0f));  // names are case-sensitive
  EXPECT_FALSE(m.GetFloat("Voice", v));
  EXPECT_EQ(v, 7.0f);
  EXPECT_EQ(m.FindGroup("Music"), &m.music());
  EXPECT_EQ(m.music().parent(), &m.master());
  EXPECT_EQ(m.FindGroup("Nope"), nullptr);
}

TEST(AudioMixer, MuteReasonsAreIndependent) {
  engine::AudioMixer m;
  m.SetMuted(true, engine::MuteReason::Advert);
  m.SetMuted(true, engine::MuteReason::FocusLost);
  m.SetMuted(false, engine::MuteReason::Advert);
  EXPECT_TRUE(m.muted()) << "focus is still lost";
  m.SetMuted(false, engine::MuteReason::FocusLost);
  EXPECT_FALSE(m.muted());
  // With no reason given, the mute is filed under User, and the reset below clears it.
  m.SetMuted(true);
  EXPECT_TRUE(m.mutedFor(engine::MuteReason::User));
  m.ResetToDefaults();
  EXPECT_FALSE(m.muted());
}

}  // namespace
