/*
 * Runs the audio system the way a game does, either stepped by the runtime's frames or pulled by
 * an SDL device on its own thread. The SDL driver is picked through an environment variable, which
 * has to be set before Open. Tests that step frames add the system to the runtime and remove it at
 * the end, and those that open a device close it again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
  // A frame of 1/60 s is 44100 / 60 = 735 samples, and 30 of them make 22050.
  EXPECT_EQ(audio().framesMixed() - before, 22050u);
  EXPECT_NEAR(src.time(), 0.5f, 1e-3f);
  EXPECT_GT(audio().lastPeak(), 0.0f);
  // One frame more than the second half needs: 61 * 735 = 44835, safely past the clip's 44100.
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
  // Six frames of 1/60 s are 0.1 s, however much the device itself has asked for.
  EXPECT_NEAR(src.time(), 0.1f, 1e-3f);
  rt.RemoveSystem(&audio());
  audio().Close();
  EXPECT_FALSE(audio().deviceOpen());
}

TEST_F(AudioSystemTest, MissingDeviceLogsOneLineAndCarriesOnSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(audio().Open());
  // The variable belongs to the whole process, so the bad name is replaced before anything else
  // opens a device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  size_t lines = 0;
  // A match at position 0 means the line starts with this text; the sum counts such lines.
  for (const auto& l : engine::Log::Lines()) lines += l.rfind("Audio: no sound device", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines, 1u);
  EXPECT_FALSE(audio().deviceOpen());
  // The fixture had turned the frame clock off, so it was the failed Open that turned it on. That
  // keeps sources playing without a device.
  EXPECT_TRUE(audio().frameClocked());
  auto& src = Source(Constant(44100));
  src.Play();
  EXPECT_GT(Peak(Mix(64)), 0.0f);
}

TEST_F(AudioSystemTest, DeviceClockMixesInTheCallbackWhileTheGameChangesSources) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio().Open());
  ASSERT_FALSE(audio().frameClocked());
  auto& looped = Source(Constant(44100), "Looped");
  looped.SetLoop(true);
  looped.Play();
  auto& shot = Source(Constant(2000), "Shot");
  const uint64_t before = audio().framesMixed();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // The main thread keeps starting, stopping and re-aiming while the callback mixes.
  int i = 0;
  while (std::chrono::steady_clock::now() < until) {
    // The shot lasts about 45 ms, far longer than a few passes of this loop, so it is usually
    // restarted or stopped in the middle. When i divides by both 3 and 7 it is started and stopped
    // at once.
    if (i % 3 == 0) shot.Play();
    if (i % 7 == 0) shot.Stop();
    shot.SetVolume(static_cast<float>(i % 10) / 10.0f);
    audio().LateUpdate(0.0f);
    (void)shot.isPlaying();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    ++i;
  }
  // On a loaded machine the device thread may not have run yet: give it time.
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audio().framesMixed() == before && std::chrono::steady_clock::now() < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(audio().framesMixed(), before) << "the device pulled audio";
  EXPECT_TRUE(looped.isPlaying());
  // The fixture's Fresh makes no call to Close, so the test does it.
  audio().Close();
}

TEST_F(AudioSystemTest, DiskDriverWritesTheMixedSound) {
  // The process id keeps test runs side by side from writing to the same file, and removing it
  // first clears any leftover.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("prowl_audio_disk_test." + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const bool opened = audio().Open();
  // Put back before the assertion, which leaves the test at once if the open failed.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(opened);
  audio().SetFrameClock(true);
  auto& rt = engine::Runtime::Get();
  rt.AddSystem(&audio());
  auto& src = Source(Constant(44100, 0.5f));
  src.SetLoop(true);
  src.Play();
  // At least 12 frames; more while the device thread, slow on a loaded machine, has
  // written less than the check below reads.
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::error_code ec;
  for (int i = 0;
       i < 12 || (std::filesystem::file_size(file, ec) < 8192 && std::chrono::steady_clock::now() < patience);
       ++i) {
    rt.RunFrame(1.0 / 60.0);
    // Roughly a frame's real length, so sound is made at about the pace the device writes it out.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  rt.RemoveSystem(&audio());
  audio().Close();
  // Read only after Close, when the device is done with the file.
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  ASSERT_GE(bytes.size(), 4096u);
  // The raw file has no header and holds the mixed output as floats. Taking the peak over all of
  // it means silence at the start does no harm.
  const float* samples = reinterpret_cast<const float*>(bytes.data());
  float peak = 0.0f;
  for (size_t k = 0; k < bytes.size() / sizeof(float); ++k) peak = std::max(peak, std::fabs(samples[k]));
  EXPECT_NEAR(peak, 0.5f, 1e-4f);
}

}  // namespace
