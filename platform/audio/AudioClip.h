// AudioClip: a block of mono samples (usually at 44.1 kHz) that sources play. Made
// from float samples in -1..1 and kept as 16-bit ones, half the memory of floats (the
// two music loops alone were 11 MiB); the step, 1/32768, is far below hearing.
// Clips are immutable once made and shared by handle, so the mixer thread can read
// them while the main thread holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  // A stored sample times this is the float it stands for.
  static constexpr float kSampleScale = 1.0f / 32768.0f;

  // Samples outside -1..1 are clipped to it (+1 is stored as the largest step below it).
  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = kDefaultSampleRate);
  static AudioClipRef Create(std::string name, const std::vector<float>& samples,
                             int sampleRate = kDefaultSampleRate);

  const std::string& name() const { return name_; }
  // The stored samples; each times kSampleScale is the sample.
  const int16_t* data() const { return samples_.data(); }
  float sample(size_t i) const { return static_cast<float>(samples_[i]) * kSampleScale; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size(); }
  // Duration in seconds.
  float length() const;
  // Largest absolute sample (0 for an empty clip).
  float peak() const;

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
};

}  // namespace engine
