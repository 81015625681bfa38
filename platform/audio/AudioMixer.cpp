/*
 * Holds the three buses and the global mute and pause state. Volumes are stored in decibels as
 * given and turned into gain by DecibelsToGain when a bus is asked for its effective gain. Mute is
 * a bit mask with one bit per reason, so sound returns only once every reason is cleared.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/EngineContext.h"

namespace engine {

AudioMixer::AudioMixer()
    : master_(*this, "Master", nullptr, 0),
      music_(*this, "Music", &master_, 1),
      sfx_(*this, "SFX", &master_, 2) {}

// The context's audio system is made after its mixer, so it (and the device thread
// it stops) goes first.
AudioMixer& AudioMixer::Main() { return EngineContext::Current().Get<AudioMixer>(); }

float AudioMixer::DecibelsToGain(float db) {
  if (!(db > kSilentDb)) return 0.0f;  // also catches NaN
  // -20 dB gives 0.1 and 20 dB gives 10; a setting of 40 also gives 10.
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  for (AudioMixerGroup* g : {&master_, &music_, &sfx_}) {
    if (g->name() == name) return g;
  }
  return nullptr;
}

AudioMixerGroup& AudioMixer::group(int index) {
  assert(index >= 0 && index < kGroupCount);
  switch (index) {
    case 0:
      return master_;
    case 1:
      return music_;
    default:
      return sfx_;
  }
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  AudioMixerGroup* g = FindGroup(name);
  if (!g) return false;
  g->SetVolumeDb(db);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
  // The cast only reuses the lookup; nothing is changed through the pointer.
  AudioMixerGroup* g = const_cast<AudioMixer*>(this)->FindGroup(name);
  if (!g) return false;
  out = g->volumeDb();
  return true;
}

void AudioMixer::ResetToDefaults() {
  for (AudioMixerGroup* g : {&master_, &music_, &sfx_}) g->SetVolumeDb(0.0f);
  muteMask_.store(0);
  paused_.store(false);
}

void AudioMixer::SetMuted(bool muted, MuteReason reason) {
  const unsigned bit = static_cast<unsigned>(reason);
  if (muted) {
    muteMask_.fetch_or(bit);
  } else {
    // With User and FocusLost set the mask is 5; clearing User leaves 4, still muted.
    muteMask_.fetch_and(~bit);
  }
}

bool AudioMixer::mutedFor(MuteReason reason) const {
  return (muteMask_.load(std::memory_order_relaxed) & static_cast<unsigned>(reason)) != 0;
}

}  // namespace engine
