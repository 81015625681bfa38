// AudioMixer: the bus layout every source plays through: "Master" over "Music" and
// "SFX". Each group's volume is exposed as a float parameter of the same name, in
// decibels: 0 leaves the sound unchanged, -80 (or lower) silences it. Above that the
// gain is 10^(dB/20).
// Besides the volumes the mixer has a global pause (sources hold their place) and a
// global mute (sources keep running, nothing is heard), each with independent reasons
// so that, say, an advert closing does not unmute a window that has lost focus.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string_view>

#include "platform/audio/AudioMixerGroup.h"

namespace engine {

enum class MuteReason : unsigned { User = 1u, Advert = 2u, FocusLost = 4u };

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;  // gains are capped here; the value set is kept

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The game's one mixer (never destroyed).
  static AudioMixer& Main();

  static float DecibelsToGain(float db);

  AudioMixerGroup& master() { return master_; }
  AudioMixerGroup& music() { return music_; }
  AudioMixerGroup& sfx() { return sfx_; }
  // A group by name ("Master", "Music", "SFX"); null when there is none.
  AudioMixerGroup* FindGroup(std::string_view name);
  AudioMixerGroup& group(int index);
  static constexpr int kGroupCount = 3;

  // Exposed parameters by name. False (and nothing changed) for an unknown name.
  bool SetFloat(std::string_view name, float db);
  bool GetFloat(std::string_view name, float& out) const;
  // Back to 0 dB everywhere, unmuted and unpaused (tests, fresh starts).
  void ResetToDefaults();

  void SetMuted(bool muted, MuteReason reason = MuteReason::User);
  bool muted() const { return muteMask_.load(std::memory_order_relaxed) != 0; }
  bool mutedFor(MuteReason reason) const;
  void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
  bool paused() const { return paused_.load(std::memory_order_relaxed); }

 private:
  AudioMixerGroup master_;
  AudioMixerGroup music_;
  AudioMixerGroup sfx_;
  std::atomic<unsigned> muteMask_{0};
  std::atomic<bool> paused_{false};
};

}  // namespace engine
