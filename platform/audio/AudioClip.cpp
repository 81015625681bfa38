#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {
  samples_.resize(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN (never made on purpose) is stored as silence.
    const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
    samples_[i] = static_cast<int16_t>(std::clamp(std::lrint(s * 32768.0f), -32768L, 32767L));
  }
}

AudioClipRef AudioClip::Create(std::string name, const std::vector<float>& samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), samples, sampleRate);
}

float AudioClip::length() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

float AudioClip::peak() const {
  int p = 0;
  for (int16_t s : samples_) p = std::max(p, std::abs(static_cast<int>(s)));
  return static_cast<float>(p) * kSampleScale;
}

}  // namespace engine
