// AudioClip: a block of mono float samples (usually at 44.1 kHz) that sources play.
// Clips are immutable once made and shared by handle, so the mixer thread can read
// them while the main thread holds them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
  static AudioClipRef Create(std::string name, std::vector<float> samples,
                             int sampleRate = kDefaultSampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size(); }
  // Duration in seconds.
  float length() const;
  // Largest absolute sample (0 for an empty clip).
  float peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace engine
