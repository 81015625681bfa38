/*
 * Plays sources and judges them by the mixed samples and by what they report about themselves.
 * Playback moves on by the frames passed to Mix, so a test can stop at an exact sample; 44100
 * frames make one second. Output is interleaved, left at even and right at odd indices. After a
 * source is moved or its spatial blend changed while it plays, the tests call LateUpdate before
 * they mix again.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayingSourceIsMixedAtItsVolume) {
  auto& src = Source(Constant(44100, 0.5f));
  src.SetVolume(0.5f);
  EXPECT_EQ(Peak(Mix(256)), 0.0f);
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  const auto out = Mix(256);
  // Clip level times volume, 0.5 * 0.5, on the left and then the right of the first frame.
  EXPECT_NEAR(out[0], 0.25f, 1e-5f);
  EXPECT_NEAR(out[1], 0.25f, 1e-5f);
  EXPECT_NEAR(Peak(out), 0.25f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceInsteadOfLayering) {
  const auto ramp = Ramp(44100);
  auto& src = Source(ramp);
  src.Play();
  Mix(1000);
  EXPECT_NEAR(src.time(), 1000.0f / 44100.0f, 1e-4f);
  // The ramp rises all the way, so a sample's value tells its place: sample 1000 is about 0.0114,
  // while sample 0 is about 0.00001.
  const float later = Mix(1)[0];

  src.Play();
  EXPECT_EQ(src.time(), 0.0f);
  // Both calls are counted, yet they share one voice.
  EXPECT_EQ(src.playCount(), 2);
  EXPECT_EQ(audio().activeVoiceCount(), 1);
  const float restarted = Mix(1)[0];
  EXPECT_NEAR(restarted, ramp->sample(0), 1e-6f) << "back at the first sample";
  EXPECT_LT(restarted, later);
}

TEST_F(AudioSourceTest, OneShotEndsAndLoopKeepsGoing) {
  auto& once = Source(Constant(1000), "Once");
  auto& looped = Source(Constant(1000), "Looped");
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  // One frame short of the clip's 1000, so the one-shot is still on its last sample; the next ten
  // frames run past the end.
  Mix(999);
  EXPECT_TRUE(once.isPlaying());
  Mix(10);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  // Were both voices still sounding, their sum would reach 1.0.
  EXPECT_NEAR(Peak(Mix(5000)), 0.5f, 1e-5f) << "only the loop is heard";
}

TEST_F(AudioSourceTest, PitchChangesPlaybackSpeed) {
  auto& src = Source(Constant(1000));
  src.SetPitch(2.0f);
  src.Play();
  // At double pitch 499 output frames use up 998 of the 1000 samples; two more reach 1002 and end
  // it.
  Mix(499);
  EXPECT_TRUE(src.isPlaying());
  Mix(2);
  EXPECT_FALSE(src.isPlaying());
}

struct GroupCase {
  const char* parameter;
  float db;
  bool heard;
};

class GroupSilence : public AudioFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupSilence, MixReadbackFollowsTheParameters) {
  const GroupCase c = GetParam();
  auto& src = Source(Constant(44100));
  src.SetOutputAudioMixerGroup(&mixer().music());
  src.SetLoop(true);
  src.Play();
  // Set after Play and with no LateUpdate before the mix: a group's level reaches voices that are
  // already playing.
  ASSERT_TRUE(mixer().SetFloat(c.parameter, c.db));
  const float peak = Peak(Mix(512));
  if (c.heard) {
    EXPECT_GT(peak, 0.0f);
  } else {
    EXPECT_EQ(peak, 0.0f);
  }
  EXPECT_TRUE(src.isPlaying()) << "silence does not stop a source";
}

// The source goes through Music and from there through Master, so either at -80 silences it, while
// SFX is a sibling and has no effect. At -40 the gain is 0.01, which still leaves a peak of about
// 0.005.
INSTANTIATE_TEST_SUITE_P(Table, GroupSilence,
                         ::testing::Values(GroupCase{"Music", 0.0f, true}, GroupCase{"Music", -40.0f, true},
                                           GroupCase{"Music", -80.0f, false},
                                           GroupCase{"Master", -80.0f, false},
                                           GroupCase{"SFX", -80.0f, true}));

TEST_F(AudioSourceTest, DecibelsScaleTheMixedSignal) {
  auto& src = Source(Constant(44100, 0.8f));
  src.SetOutputAudioMixerGroup(&mixer().sfx());
  src.Play();
  mixer().SetFloat("SFX", -6.0206f);
  mixer().SetFloat("Master", -6.0206f);
  // Clip level, SFX and Master multiply: 0.8 * 0.5 * 0.5 = 0.2. The clip is constant, so the index
  // hardly matters.
  EXPECT_NEAR(Mix(64)[10], 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndMuteKeepsTime) {
  auto& src = Source(Ramp(44100));
  src.Play();
  Mix(100);
  mixer().SetPaused(true);
  EXPECT_EQ(Peak(Mix(1000)), 0.0f);
  EXPECT_NEAR(src.time(), 100.0f / 44100.0f, 1e-5f);
  mixer().SetPaused(false);
  mixer().SetMuted(true, engine::MuteReason::Advert);
  EXPECT_EQ(Peak(Mix(1000)), 0.0f);
  // Pausing froze the place at frame 100, whereas muting let the 1000 silent frames count, giving
  // 1100.
  EXPECT_NEAR(src.time(), 1100.0f / 44100.0f, 1e-5f);
  mixer().SetMuted(false, engine::MuteReason::Advert);
  EXPECT_GT(Peak(Mix(10)), 0.0f);
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEndPlayback) {
  auto& a = Source(Constant(44100), "A");
  auto& b = Source(Constant(44100), "B");
  auto& c = Source(Constant(44100), "C");
  a.Play();
  b.Play();
  c.Play();
  EXPECT_EQ(audio().activeVoiceCount(), 3);
  a.Stop();
  a.Stop();  // stopping a stopped source does nothing
  EXPECT_FALSE(a.isPlaying());
  b.entity().SetActive(false);
  EXPECT_FALSE(b.isPlaying());
  b.Play();
  EXPECT_FALSE(b.isPlaying()) << "an inactive source does not play";
  // The reference c dangles from here on, so only the voice count and the output are checked.
  engine::DestroyImmediate(c.entity());
  EXPECT_EQ(audio().activeVoiceCount(), 0);
  EXPECT_EQ(Peak(Mix(64)), 0.0f);
}

TEST_F(AudioSourceTest, EmptyClipPlaysNothing) {
  auto& src = Source(nullptr);
  src.Play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(Peak(Mix(64)), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  auto& e = Scene().CreateEntity("Ambient");
  // Made inactive first, so that the clip and the flag are both in place at the moment the source
  // is enabled.
  e.SetActive(false);
  auto& src = e.AddComponent<engine::AudioSource>();
  src.SetClip(Constant(44100));
  src.SetPlayOnAwake(true);
  EXPECT_FALSE(src.isPlaying());
  e.SetActive(true);
  EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioSourceTest, PositionalSourceIsPannedAndFadesWithDistance) {
  auto& ears = Scene().CreateEntity("Camera");
  ears.AddComponent<engine::AudioListener>();
  auto& src = Source(Constant(44100, 0.5f));
  src.SetSpatialBlend(1.0f);
  src.SetDistanceRange(2.0f, 50.0f);
  src.SetLoop(true);

  src.transform().SetPosition({10.0f, 0.0f, 0.0f});  // to the right
  src.Play();
  auto out = Mix(16);
  // Beyond the minimum distance the level falls as min/distance: 0.5 * 2 / 10 = 0.1.
  EXPECT_NEAR(out[1], 0.5f * 2.0f / 10.0f, 1e-3f) << "right ear: full pan, min/distance";
  EXPECT_NEAR(out[0], 0.0f, 1e-3f);

  src.transform().SetPosition({0.0f, 0.0f, 1.0f});  // ahead, inside minDistance
  // Carries the new position to the voice that is already playing.
  audio().LateUpdate(0.0f);
  out = Mix(16);
  EXPECT_NEAR(out[0], 0.5f, 1e-3f);
  EXPECT_NEAR(out[1], 0.5f, 1e-3f);

  src.transform().SetPosition({0.0f, 0.0f, 60.0f});  // beyond maxDistance
  audio().LateUpdate(0.0f);
  EXPECT_EQ(Peak(Mix(16)), 0.0f);

  src.SetSpatialBlend(0.0f);  // not positional: heard everywhere
  audio().LateUpdate(0.0f);
  EXPECT_NEAR(Peak(Mix(16)), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, ManyPlaysStealTheOldestOneShot) {
  std::vector<engine::AudioSource*> sources;
  // Four more plays than there are voices, none of them looping, so the earliest ones have to give
  // up theirs.
  for (int i = 0; i < engine::AudioSystem::kMaxVoices + 4; ++i) {
    sources.push_back(&Source(Constant(44100)));
    sources.back()->Play();
  }
  EXPECT_EQ(audio().activeVoiceCount(), engine::AudioSystem::kMaxVoices);
  EXPECT_FALSE(sources.front()->isPlaying());
  EXPECT_TRUE(sources.back()->isPlaying());
}

}  // namespace
