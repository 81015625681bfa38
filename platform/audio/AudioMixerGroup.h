// AudioMixerGroup: one bus of the mixer ("Master", "Music", "SFX"). A group's gain is
// its own volume times its parent's, so turning "Master" down lowers everything.
// Groups belong to their mixer and live as long as it does.
#pragma once

#include <atomic>
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index);

  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  AudioMixer& mixer() const { return *mixer_; }
  int index() const { return index_; }

  // The group's own volume in decibels (0 = unchanged, -80 or below = silent).
  float volumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
  void SetVolumeDb(float db) { volumeDb_.store(db, std::memory_order_relaxed); }
  // Linear gain of this group and all its parents; safe from the mixing thread.
  float EffectiveGain() const;

 private:
  AudioMixer* mixer_;
  std::string name_;
  AudioMixerGroup* parent_;
  int index_;
  std::atomic<float> volumeDb_{0.0f};
};

}  // namespace engine
