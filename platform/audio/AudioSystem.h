// AudioSystem: the process-wide owner of the audio device and of the voices that
// playing sources use. The device is opened with whatever SDL_AUDIODRIVER names
// ("dummy" and "disk" work headless); when no device can be opened one line is logged
// and the game carries on silently.
//
// Two clocks drive playback:
//  - the device: the audio callback mixes every active voice (interactive play);
//  - the frames: in deterministic runs (scripts, headless) or without a device, the
//    main thread mixes exactly the frame's worth of samples at the end of each frame,
//    so whether a sound is still playing depends only on the frames run. What it mixes
//    is still handed to the device when there is one.
// Main thread and callback share the voices under one short mutex; the callback never
// allocates.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/sdl/AudioDevice.h"

namespace engine {

class AudioMixer;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 96;

  // The current engine context's system.
  static AudioSystem& Get();
  ~AudioSystem() override;

  // Opens the default device of the current driver. False (one line logged) when no
  // device could be opened; the system then mixes on the frame clock into nothing.
  bool Open();
  void Close();
  bool deviceOpen() const { return device_.isOpen(); }

  AudioMixer& mixer() { return *mixer_; }

  // Frame clock on even with a device (otherwise chosen by Runtime::deterministic()).
  void SetFrameClock(bool on) { forceFrameClock_ = on; }
  bool frameClocked() const;

  // Mixes `frames` stereo frames now, on the calling thread, advancing every voice as
  // playback would, and returns them interleaved (left, right). Tests read what was
  // mixed through this.
  void MixForTest(int frames, std::vector<float>& outInterleaved);

  // Peak absolute sample of the most recent mixed block, and frames mixed so far.
  float lastPeak() const { return lastPeak_.load(std::memory_order_relaxed); }
  uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
  int activeVoiceCount() const;

  // Stops every voice (scene teardown in tests).
  void StopAll();

  // EngineSystem: positional gains each frame; the frame clock's mixing.
  void LateUpdate(float) override;
  void EndFrame() override;

  // --- used by AudioSource ---
  VoiceHandle StartVoice(AudioSource& source);
  void StopVoice(VoiceHandle handle);
  bool VoiceActive(VoiceHandle handle) const;
  double VoicePositionSeconds(VoiceHandle handle) const;

 private:
  friend class EngineContext;
  AudioSystem();
  struct Voice;
  struct Owner;

  static void Callback(void* self, uint8_t* stream, int len);
  void MixLocked(float* out, int frames);
  template <typename Samples>
  static void MixVoice(Voice& v, Samples& samples, float* out, int frames, float gl, float gr);
  void ApplySource(int index, AudioSource& source);
  void ComputeGains(const AudioSource& source, float& left, float& right) const;
  void MixFrameClock(int frames);
  void ReleaseIfFinished(int index);

  AudioMixer* mixer_;
  AudioDevice device_;
  bool forceFrameClock_ = false;
  std::atomic<bool> frameClock_{true};
  mutable std::mutex mutex_;
  std::unique_ptr<std::array<Voice, kMaxVoices>> voices_;
  std::unique_ptr<std::array<Owner, kMaxVoices>> owners_;
  uint32_t nextGeneration_ = 1;
  // Frame clock: fraction of a sample frame carried to the next frame, scratch block,
  // and the ring the device callback drains.
  double frameCarry_ = 0.0;
  std::vector<float> scratch_;
  std::vector<float> ring_;
  std::atomic<uint64_t> ringWrite_{0};
  std::atomic<uint64_t> ringRead_{0};
  std::atomic<float> lastPeak_{0.0f};
  std::atomic<uint64_t> framesMixed_{0};
  bool warnedFull_ = false;
};

}  // namespace engine
