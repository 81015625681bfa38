#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipStreamer.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

// What the mixing thread reads; touched only under mutex_.
struct AudioSystem::Voice {
  const AudioClip* clip = nullptr;
  ClipStreamer* stream = nullptr;  // a streamed clip's samples
  uint64_t lap = 0;                // laps played
  double position = 0.0;           // in clip frames
  double step = 1.0;               // clip frames per output frame
  float gainL = 0.0f;
  float gainR = 0.0f;
  int group = 2;
  bool loop = false;
  bool active = false;
  uint32_t generation = 0;
  uint64_t started = 0;
};

// The main thread's side of a voice: what keeps the clip alive, who plays it, and the
// parameters computed outside the lock.
struct AudioSystem::Owner {
  AudioClipRef clip;
  std::unique_ptr<ClipStreamer> stream;
  Ref<AudioSource> source;
  float gainL = 0.0f;
  float gainR = 0.0f;
  double step = 1.0;
  int group = 2;
  bool loop = false;
};

namespace {
constexpr int kChunkFrames = 1024;
constexpr uint64_t kRingFrames = 16384;  // about 0.37 s
constexpr float kHalfPi = 1.57079632679f;

// A voice's samples by lap and frame: a stored clip's array, which holds every lap at
// once, or its streamer's ring (ClipStreamer), read by place in the endless run of laps.
class StoredSamples {
 public:
  static constexpr int kBlock = std::numeric_limits<int>::max();
  StoredSamples(const int16_t* data, size_t frames) : data_(data), frames_(frames) {}
  void Need(uint64_t, uint64_t) const {}
  void Release(uint64_t, uint64_t) const {}
  int16_t At(uint64_t, size_t frame) const { return data_[frame]; }
  const int16_t* Span(uint64_t, size_t frame) const { return data_ + frame; }
  uint64_t SpanLength(uint64_t, size_t frame) const { return frames_ - frame; }

 private:
  const int16_t* data_;
  size_t frames_;
};

class StreamedSamples {
 public:
  // A block reads at most kWindow samples past the last released one; pitch is at most 4.
  static constexpr int kBlock = static_cast<int>((ClipStreamer::kWindow - 2) / 4);
  StreamedSamples(ClipStreamer& stream, size_t frames) : stream_(stream), frames_(frames) {}
  void Need(uint64_t lap, uint64_t end) const { stream_.Need(lap * frames_ + end); }
  void Release(uint64_t lap, uint64_t frame) const { stream_.Release(lap * frames_ + frame); }
  int16_t At(uint64_t lap, size_t frame) const { return stream_.At(lap * frames_ + frame); }
  const int16_t* Span(uint64_t lap, size_t frame) const { return stream_.Span(lap * frames_ + frame); }
  uint64_t SpanLength(uint64_t lap, size_t frame) const {
    return ClipStreamer::SpanLength(lap * frames_ + frame);
  }

 private:
  ClipStreamer& stream_;
  uint64_t frames_;
};

// Adds `run` whole samples into interleaved stereo at the two gains.
void AddSamples(const int16_t* from, int run, float gl, float gr, float* to) {
  for (int k = 0; k < run; ++k) {
    const float s = static_cast<float>(from[k]);
    to[k * 2] += s * gl;
    to[k * 2 + 1] += s * gr;
  }
}
}  // namespace

AudioSystem& AudioSystem::Get() { return EngineContext::Current().Get<AudioSystem>(); }

// The device's thread mixes our voices: it stops before they go.
AudioSystem::~AudioSystem() { device_.Close(); }

AudioSystem::AudioSystem()
    : mixer_(&AudioMixer::Main()),
      voices_(std::make_unique<std::array<Voice, kMaxVoices>>()),
      owners_(std::make_unique<std::array<Owner, kMaxVoices>>()),
      scratch_(static_cast<size_t>(kChunkFrames) * kChannels),
      ring_(kRingFrames * kChannels) {}

// ---------------------------------------------------------------- device

bool AudioSystem::Open() {
  if (device_.isOpen()) return true;
  if (!device_.Open(kSampleRate, kChannels, 512, &AudioSystem::Callback, this)) return false;
  ringRead_.store(ringWrite_.load());
  frameClock_.store(frameClocked());
  device_.Start();
  return true;
}

void AudioSystem::Close() { device_.Close(); }

bool AudioSystem::frameClocked() const {
  return forceFrameClock_ || !device_.isOpen() || Runtime::Get().deterministic();
}

void AudioSystem::Callback(void* self, uint8_t* stream, int len) {
  auto& sys = *static_cast<AudioSystem*>(self);
  float* out = reinterpret_cast<float*>(stream);
  const int frames = len / static_cast<int>(sizeof(float) * kChannels);
  if (sys.frameClock_.load(std::memory_order_acquire)) {
    // The main thread mixed already; hand on what it left in the ring.
    const uint64_t r = sys.ringRead_.load(std::memory_order_relaxed);
    const uint64_t w = sys.ringWrite_.load(std::memory_order_acquire);
    const int take = static_cast<int>(std::min<uint64_t>(w - r, static_cast<uint64_t>(frames)));
    for (int i = 0; i < take; ++i) {
      const size_t at = static_cast<size_t>((r + static_cast<uint64_t>(i)) % kRingFrames) * kChannels;
      out[i * 2] = sys.ring_[at];
      out[i * 2 + 1] = sys.ring_[at + 1];
    }
    std::memset(out + take * kChannels, 0, static_cast<size_t>(frames - take) * kChannels * sizeof(float));
    sys.ringRead_.store(r + static_cast<uint64_t>(take), std::memory_order_release);
    return;
  }
  std::lock_guard lock(sys.mutex_);
  sys.MixLocked(out, frames);
}

// ---------------------------------------------------------------- mixing

void AudioSystem::MixLocked(float* out, int frames) {
  std::memset(out, 0, static_cast<size_t>(frames) * kChannels * sizeof(float));
  if (mixer_->paused()) {
    lastPeak_.store(0.0f, std::memory_order_relaxed);
    return;
  }
  float groupGain[AudioMixer::kGroupCount];
  const bool muted = mixer_->muted();
  for (int g = 0; g < AudioMixer::kGroupCount; ++g)
    groupGain[g] = muted ? 0.0f : mixer_->group(g).EffectiveGain();

  for (Voice& v : *voices_) {
    if (!v.active) continue;
    const AudioClip* clip = v.clip;
    const size_t n = clip ? clip->frames() : 0;
    if (n == 0) {
      v.active = false;
      continue;
    }
    // The clip's 16-bit scale folds into the gains.
    const float g = groupGain[std::clamp(v.group, 0, AudioMixer::kGroupCount - 1)] * AudioClip::kSampleScale;
    const float gl = v.gainL * g;
    const float gr = v.gainR * g;
    if (v.stream) {
      StreamedSamples samples(*v.stream, n);
      MixVoice(v, samples, out, frames, gl, gr);
      continue;
    }
    StoredSamples samples(clip->data(), n);
    MixVoice(v, samples, out, frames, gl, gr);
  }

  // Clip to -1..1 and find the peak by the magnitudes' bits: non-negative floats order
  // as their bit patterns, and an integer maximum vectorises where a float one does
  // not. A NaN (never made by clips and finite gains) is no peak.
  constexpr int32_t kOneBits = std::bit_cast<int32_t>(1.0f);
  const int count = frames * kChannels;
  int32_t peakBits = 0;
  for (int i = 0; i < count; ++i) {
    const float c = std::min(std::max(out[i], -1.0f), 1.0f);
    out[i] = c;
    const int32_t bits = std::bit_cast<int32_t>(std::fabs(c));
    peakBits = std::max(peakBits, bits <= kOneBits ? bits : 0);
  }
  const float peak = std::bit_cast<float>(peakBits);
  lastPeak_.store(peak, std::memory_order_relaxed);
  framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

// Mixes one voice from its samples in blocks the source can hold between Need and
// Release. A voice at the output rate, unpitched, lands on whole samples: no
// interpolation, and whole runs up to the clip's or the source's end at a time (the
// same sums as the interpolated path, where the fraction is zero).
template <typename Samples>
void AudioSystem::MixVoice(Voice& v, Samples& samples, float* out, int frames, float gl, float gr) {
  const size_t n = v.clip->frames();
  const double length = static_cast<double>(n);
  double pos = v.position;
  for (int done = 0; done < frames && v.active;) {
    const int count = std::min(Samples::kBlock, frames - done);
    samples.Need(v.lap, static_cast<uint64_t>(pos) + static_cast<uint64_t>(std::ceil(count * v.step)) + 2);
    if (v.step == 1.0 && pos == std::floor(pos)) {
      for (int i = done; i < done + count;) {
        const size_t idx = static_cast<size_t>(pos);
        const int run = static_cast<int>(
            std::min<uint64_t>(std::min<uint64_t>(static_cast<uint64_t>(done + count - i), n - idx),
                               samples.SpanLength(v.lap, idx)));
        AddSamples(samples.Span(v.lap, idx), run, gl, gr, out + static_cast<size_t>(i) * 2);
        i += run;
        pos += run;
        if (pos >= length) {
          if (!v.loop) {
            v.active = false;
            break;
          }
          pos = std::fmod(pos, length);
          ++v.lap;
        }
      }
    } else {
      for (int i = done; i < done + count; ++i) {
        const size_t idx = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(idx));
        const float s0 = static_cast<float>(samples.At(v.lap, idx));
        const float s1 = static_cast<float>(idx + 1 < n ? samples.At(v.lap, idx + 1)
                                            : v.loop    ? samples.At(v.lap + 1, 0)
                                                        : int16_t{0});
        const float s = s0 + (s1 - s0) * frac;
        out[i * 2] += s * gl;
        out[i * 2 + 1] += s * gr;
        pos += v.step;
        if (pos >= length) {
          if (v.loop) {
            pos = std::fmod(pos, length);
            ++v.lap;
          } else {
            v.active = false;
            break;
          }
        }
      }
    }
    done += count;
    samples.Release(v.lap, static_cast<uint64_t>(pos));
  }
  v.position = pos;
}

void AudioSystem::MixForTest(int frames, std::vector<float>& outInterleaved) {
  outInterleaved.assign(static_cast<size_t>(std::max(frames, 0)) * kChannels, 0.0f);
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  MixLocked(outInterleaved.data(), frames);
}

void AudioSystem::MixFrameClock(int frames) {
  while (frames > 0) {
    const int chunk = std::min(frames, kChunkFrames);
    {
      std::lock_guard lock(mutex_);
      MixLocked(scratch_.data(), chunk);
    }
    frames -= chunk;
    if (!device_.isOpen()) continue;
    const uint64_t w = ringWrite_.load(std::memory_order_relaxed);
    const uint64_t r = ringRead_.load(std::memory_order_acquire);
    const uint64_t space = kRingFrames - (w - r);
    const int put = static_cast<int>(std::min<uint64_t>(space, static_cast<uint64_t>(chunk)));
    for (int i = 0; i < put; ++i) {
      const size_t at = static_cast<size_t>((w + static_cast<uint64_t>(i)) % kRingFrames) * kChannels;
      ring_[at] = scratch_[static_cast<size_t>(i) * 2];
      ring_[at + 1] = scratch_[static_cast<size_t>(i) * 2 + 1];
    }
    ringWrite_.store(w + static_cast<uint64_t>(put), std::memory_order_release);
  }
}

void AudioSystem::EndFrame() {
  const bool frameClock = frameClocked();
  if (frameClock != frameClock_.load()) {
    std::lock_guard lock(mutex_);
    frameClock_.store(frameClock, std::memory_order_release);
    frameCarry_ = 0.0;
  }
  if (!frameClock) return;
  const double wanted = static_cast<double>(Time::unscaledDeltaTime()) * kSampleRate + frameCarry_;
  const int frames = static_cast<int>(wanted);
  frameCarry_ = wanted - frames;
  MixFrameClock(frames);
}

// ---------------------------------------------------------------- voices

void AudioSystem::ComputeGains(const AudioSource& source, float& left, float& right) const {
  const float volume = source.volume();
  const float blend = source.spatialBlend();
  AudioListener* listener = blend > 0.0f ? AudioListener::current() : nullptr;
  if (!listener) {
    left = right = volume;
    return;
  }
  const Transform& ears = listener->transform();
  const Vec3 offset = source.transform().position() - ears.position();
  const float distance = glm::length(offset);
  const float minD = source.minDistance();
  const float maxD = source.maxDistance();
  float attenuation = distance <= minD ? 1.0f : minD / distance;
  // Fade the last fifth of the range so a source leaving it does not cut off.
  const float fadeStart = maxD * 0.8f;
  if (distance >= maxD) {
    attenuation = 0.0f;
  } else if (distance > fadeStart) {
    attenuation *= (maxD - distance) / (maxD - fadeStart);
  }
  float pan = 0.0f;
  if (distance > 1e-4f) pan = std::clamp(glm::dot(offset / distance, ears.right()), -1.0f, 1.0f);
  // Equal-power pan, scaled so that straight ahead is unchanged.
  const float angle = (pan + 1.0f) * 0.5f * kHalfPi;
  const float l3 = std::min(1.0f, std::cos(angle) * 1.41421356f) * attenuation;
  const float r3 = std::min(1.0f, std::sin(angle) * 1.41421356f) * attenuation;
  left = volume * ((1.0f - blend) + blend * l3);
  right = volume * ((1.0f - blend) + blend * r3);
}

void AudioSystem::ApplySource(int index, AudioSource& source) {
  Owner& o = (*owners_)[static_cast<size_t>(index)];
  ComputeGains(source, o.gainL, o.gainR);
  const AudioClip* clip = o.clip.get();
  o.step = clip ? static_cast<double>(source.pitch()) * clip->sampleRate() / kSampleRate : 1.0;
  o.loop = source.loop();
  AudioMixerGroup* g = source.outputAudioMixerGroup();
  o.group = g ? g->index() : mixer_->sfx().index();
}

VoiceHandle AudioSystem::StartVoice(AudioSource& source) {
  const AudioClipRef& clip = source.clip();
  if (!clip) return {};
  auto& voices = *voices_;
  auto& owners = *owners_;
  std::unique_lock lock(mutex_);
  int index = -1;
  // The source's own voice when it still has it (restart), else a free one, else the
  // oldest one-shot.
  const VoiceHandle had = source.voice();
  if (had.valid() && voices[static_cast<size_t>(had.index)].generation == had.generation) index = had.index;
  for (int i = 0; index < 0 && i < kMaxVoices; ++i) {
    if (!voices[static_cast<size_t>(i)].active) index = i;
  }
  if (index < 0) {
    uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kMaxVoices; ++i) {
      const Voice& v = voices[static_cast<size_t>(i)];
      if (!v.loop && v.started < oldest) {
        oldest = v.started;
        index = i;
      }
    }
  }
  if (index < 0) {
    lock.unlock();
    if (!warnedFull_) Log::Warning("Audio: every voice is busy looping; a sound was not played");
    warnedFull_ = true;
    return {};
  }
  Voice& v = voices[static_cast<size_t>(index)];
  Owner& o = owners[static_cast<size_t>(index)];
  v.active = false;  // the clip it held may be released below
  lock.unlock();

  // Parameters outside the lock: the positional gains read transforms.
  if (o.source && o.source.Get() != &source) o.source->ForgetVoice();
  o.clip = clip;
  o.stream = clip->streamed() ? std::make_unique<ClipStreamer>(*clip) : nullptr;
  o.source = Ref<AudioSource>(source);
  ApplySource(index, source);

  lock.lock();
  v.clip = o.clip.get();
  v.stream = o.stream.get();
  v.lap = 0;
  v.position = 0.0;
  v.step = o.step;
  v.gainL = o.gainL;
  v.gainR = o.gainR;
  v.group = o.group;
  v.loop = o.loop;
  v.generation = nextGeneration_++;
  v.started = v.generation;
  v.active = true;
  return {index, v.generation};
}

void AudioSystem::StopVoice(VoiceHandle handle) {
  if (!handle.valid() || handle.index >= kMaxVoices) return;
  const size_t i = static_cast<size_t>(handle.index);
  {
    std::lock_guard lock(mutex_);
    Voice& v = (*voices_)[i];
    if (v.generation != handle.generation) return;
    v.active = false;
    v.clip = nullptr;
    v.stream = nullptr;
  }
  Owner& o = (*owners_)[i];
  o.clip.reset();
  o.stream.reset();
  o.source.Reset();
}

bool AudioSystem::VoiceActive(VoiceHandle handle) const {
  if (!handle.valid() || handle.index >= kMaxVoices) return false;
  std::lock_guard lock(mutex_);
  const Voice& v = (*voices_)[static_cast<size_t>(handle.index)];
  return v.active && v.generation == handle.generation;
}

double AudioSystem::VoicePositionSeconds(VoiceHandle handle) const {
  if (!handle.valid() || handle.index >= kMaxVoices) return 0.0;
  std::lock_guard lock(mutex_);
  const Voice& v = (*voices_)[static_cast<size_t>(handle.index)];
  if (!v.active || v.generation != handle.generation || !v.clip) return 0.0;
  return v.position / v.clip->sampleRate();
}

int AudioSystem::activeVoiceCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Voice& v : *voices_) n += v.active ? 1 : 0;
  return n;
}

void AudioSystem::StopAll() {
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : *voices_) {
      v.active = false;
      v.clip = nullptr;
      v.stream = nullptr;
    }
  }
  for (Owner& o : *owners_) {
    if (AudioSource* s = o.source.Get()) s->ForgetVoice();
    o.clip.reset();
    o.stream.reset();
    o.source.Reset();
  }
}

void AudioSystem::LateUpdate(float) {
  auto& voices = *voices_;
  auto& owners = *owners_;
  // Owners are the main thread's own: read them and compute without the lock.
  for (int i = 0; i < kMaxVoices; ++i) {
    Owner& o = owners[static_cast<size_t>(i)];
    if (AudioSource* s = o.source.Get()) ApplySource(i, *s);
  }
  std::lock_guard lock(mutex_);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices[static_cast<size_t>(i)];
    Owner& o = owners[static_cast<size_t>(i)];
    if (!o.clip) continue;
    if (!v.active || !o.source) {
      // Finished or its source is gone: drop the clip (its memory is freed here, on the
      // main thread, never in the callback).
      v.active = false;
      v.clip = nullptr;
      v.stream = nullptr;
      o.clip.reset();
      o.stream.reset();
      o.source.Reset();
      continue;
    }
    v.gainL = o.gainL;
    v.gainR = o.gainR;
    v.step = o.step;
    v.loop = o.loop;
    v.group = o.group;
  }
}

}  // namespace engine
