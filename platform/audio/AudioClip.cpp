/*
 * Turns float samples or a music score into 16-bit clips. A plain clip stores everything at once;
 * a streamed one stores its opening and keeps a MusicStream positioned just after it, from which
 * CopySamples and peak make the rest.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/MusicScore.h"
#include "platform/audio/MusicStream.h"

namespace engine {

int16_t AudioClip::Store(float sample) {
  // NaN (never made on purpose) is stored as silence.
  const float s = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
  // Scaling puts 0.5 at 16384 and -1 at -32768; +1 would give 32768, one too many for 16 bits, so
  // it is held to 32767.
  return static_cast<int16_t>(std::clamp(std::lrint(s * 32768.0f), -32768L, 32767L));
}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)),
      frames_(samples.size()),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {
  samples_.resize(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) samples_[i] = Store(samples[i]);
}

// frames_ must stay declared before resume_: members initialise in that order, and the handle is
// empty once moved.
AudioClip::AudioClip(std::string name, std::vector<int16_t> head, std::shared_ptr<const MusicStream> resume)
    : name_(std::move(name)),
      samples_(std::move(head)),
      frames_(resume->frames()),
      sampleRate_(kDefaultSampleRate),
      resume_(std::move(resume)) {}

AudioClipRef AudioClip::Create(std::string name, const std::vector<float>& samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), samples, sampleRate);
}

AudioClipRef AudioClip::CreateStreamed(std::string name, std::shared_ptr<const MusicScore> score) {
  auto stream = std::make_shared<MusicStream>(std::move(score));
  std::vector<int16_t> head(std::min(kStreamedHeadFrames, stream->frames()));
  // Reading advances the stream, so the resume point kept in the clip starts right after the head.
  stream->Read(head.data(), head.size());
  stream->DropNotes();
  return AudioClipRef(new AudioClip(std::move(name), std::move(head), std::move(stream)));
}

std::vector<int16_t> AudioClip::CopySamples() const {
  if (!resume_) return samples_;
  std::vector<int16_t> all(samples_);
  all.resize(frames_);
  // Works on a copy, so the shared resume point stays put for the next call.
  MusicStream rest(*resume_);
  rest.Read(all.data() + samples_.size(), frames_ - samples_.size());
  return all;
}

float AudioClip::length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

float AudioClip::peak() const {
  int p = 0;
  for (int16_t s : resume_ ? CopySamples() : samples_) p = std::max(p, std::abs(static_cast<int>(s)));
  return static_cast<float>(p) * kSampleScale;
}

}  // namespace engine
