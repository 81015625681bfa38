// ClipStreamer: one voice's playing of a streamed clip. A worker thread makes the
// clip's samples a second or so ahead of the voice into a ring; the mixer reads them
// by their place in the endless run of laps (lap * frames + frame). The mixer waits
// only if the worker has fallen that far behind; what it hears never depends on when
// the worker ran. Destroying the streamer stops the worker without waiting for it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipStreamer {
 public:
  explicit ClipStreamer(const AudioClip& clip);
  ~ClipStreamer();
  ClipStreamer(const ClipStreamer&) = delete;
  ClipStreamer& operator=(const ClipStreamer&) = delete;

  // The most samples a reader may hold between Release calls.
  static constexpr uint64_t kWindow = 8192;

  // Waits until every sample before `end` is made. `end` may be at most kWindow past
  // the last Release.
  void Need(uint64_t end);
  // Sample `at` (made, per Need, and not released).
  int16_t At(uint64_t at) const { return ring_[at & kMask]; }
  // Samples `at` onwards as they lie in the ring: Span(at)[i] is At(at + i) for every i
  // below SpanLength(at).
  const int16_t* Span(uint64_t at) const { return ring_ + (at & kMask); }
  static uint64_t SpanLength(uint64_t at) { return kRing - (at & kMask); }
  // Samples before `at` are not read again: the worker may make more.
  void Release(uint64_t at);

  static constexpr uint64_t kRing = 65536;  // about 1.5 s

 private:
  static constexpr uint64_t kMask = kRing - 1;
  struct Shared;

  std::shared_ptr<Shared> shared_;
  const int16_t* ring_;
};

}  // namespace engine
