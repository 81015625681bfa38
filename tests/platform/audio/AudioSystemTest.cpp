#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/audio/AudioFixture.h"

namespace {

using AudioSystemTest = AudioFixture;

TEST_F(AudioSystemTest, FrameClockAdvancesPlaybackByTheFramesRun) {
  auto& rt = engine::Runtime::Get();
  rt.SetDeterministic(true);
  rt.AddSystem(&audio());
  auto& src = Source(Constant(44100));
  src.Play();
  const uint64_t before = audio().framesMixed();
  for (int i = 0; i < 30; ++i) rt.RunFrame(1.0 / 60.0);
  EXPECT_EQ(audio().framesMixed() - before, 22050u);
  EXPECT_NEAR(src.time(), 0.5f, 1e-3f);
  EXPECT_GT(audio().lastPeak(), 0.0f);
  for (int i = 0; i < 31; ++i) rt.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(src.isPlaying()) << "a one-second clip ends after one second of frames";
  rt.RemoveSystem(&audio());
}

TEST_F(AudioSystemTest, DummyDeviceOpensAndClosesHeadless) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio().Open());
  EXPECT_TRUE(audio().deviceOpen());
  EXPECT_TRUE(engine::Log::Contains("Audio: dummy driver, 44100 Hz, 2 channels"));
  // With the frame clock on, the device only drains what the frames mixed.
  audio().SetFrameClock(true);
  auto& rt = engine::Runtime::Get();
  rt.AddSystem(&audio());
  auto& src = Source(Constant(44100));
  src.Play();
  for (int i = 0; i < 6; ++i) rt.RunFrame(1.0 / 60.0);
  EXPECT_NEAR(src.time(), 0.1f, 1e-3f);
  rt.RemoveSystem(&audio());
  audio().Close();
  EXPECT_FALSE(audio().deviceOpen());
}

TEST_F(AudioSystemTest, MissingDeviceLogsOneLineAndCarriesOnSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(audio().Open());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  size_t lines = 0;
  for (const auto& l : engine::Log::Lines()) lines += l.rfind("Audio: no sound device", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 1u);
  EXPECT_FALSE(audio().deviceOpen());
  EXPECT_TRUE(audio().frameClocked());
  auto& src = Source(Constant(44100));
  src.Play();
  EXPECT_GT(Peak(Mix(64)), 0.0f);
}

}  // namespace
