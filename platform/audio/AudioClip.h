// AudioClip: a block of mono samples (usually at 44.1 kHz) that sources play. Made
// from float samples in -1..1 and kept as 16-bit ones, half the memory of floats (the
// two music loops alone were 11 MiB); the step, 1/32768, is far below hearing.
// Clips are immutable once made and shared by handle, so the mixer thread can read
// them while the main thread holds them.
// A music loop can instead be made as it plays (a streamed clip): the clip keeps its
// score, its first second and where making goes on from; each voice playing it makes
// the rest on a worker (ClipStreamer), a few seconds' worth of memory instead of the
// whole loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class MusicScore;
class MusicStream;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  // A stored sample times this is the float it stands for.
  static constexpr float kSampleScale = 1.0f / 32768.0f;
  // A streamed clip stores its first second, so a voice starts at once while its
  // worker catches up.
  static constexpr size_t kStreamedHeadFrames = kDefaultSampleRate;

  // Samples outside -1..1 are clipped to it (+1 is stored as the largest step below it).
  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = kDefaultSampleRate);
  static AudioClipRef Create(std::string name, const std::vector<float>& samples,
                             int sampleRate = kDefaultSampleRate);
  // A loop made as it plays, at the default rate. Making its start takes a moment.
  static AudioClipRef CreateStreamed(std::string name, std::shared_ptr<const MusicScore> score);
  // A sample as clips store it (clipped to -1..1, NaN as silence).
  static int16_t Store(float sample);

  const std::string& name() const { return name_; }
  // The stored samples; each times kSampleScale is the sample. A streamed clip stores
  // only its first storedFrames().
  const int16_t* data() const { return samples_.data(); }
  float sample(size_t i) const { return static_cast<float>(samples_[i]) * kSampleScale; }
  size_t storedFrames() const { return samples_.size(); }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return frames_; }
  bool streamed() const { return resume_ != nullptr; }
  // Where a streamed clip's making goes on from after its stored start (null otherwise).
  const MusicStream* resume() const { return resume_.get(); }
  // Every sample, made if the clip is streamed (tests, tools).
  std::vector<int16_t> CopySamples() const;
  // Duration in seconds.
  float length() const;
  // Largest absolute sample (0 for an empty clip).
  float peak() const;

 private:
  AudioClip(std::string name, std::vector<int16_t> head, std::shared_ptr<const MusicStream> resume);

  std::string name_;
  std::vector<int16_t> samples_;
  size_t frames_;
  int sampleRate_;
  std::shared_ptr<const MusicStream> resume_;
};

}  // namespace engine
