// RoomReverb: a small room, one sample at a time: four damped combs in parallel, then
// two all-passes in series. The state is plain data, so a loop made in pieces can keep
// where the echoes stood and go on from there, and hear the same as the loop made whole.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class RoomReverb {
 public:
  explicit RoomReverb(float feedback);

  // Feeds one dry sample; returns the echo (the wet part, not yet scaled).
  float Process(float dry) {
    const float in = dry * 0.25f;
    float tail = 0.0f;
    size_t base = 0;
    for (int c = 0; c < kCombs; ++c) {
      float& cell = line_[base + at_[c]];
      const float y = cell;
      damp_[c] = y * 0.6f + damp_[c] * 0.4f;
      cell = in + damp_[c] * feedback_;
      if (++at_[c] == kDelays[c]) at_[c] = 0;
      tail += y;
      base += kDelays[c];
    }
    for (int p = kCombs; p < kLines; ++p) {
      float& cell = line_[base + at_[p]];
      const float y = cell - 0.5f * tail;
      cell = tail + 0.5f * y;
      if (++at_[p] == kDelays[p]) at_[p] = 0;
      tail = y;
      base += kDelays[p];
    }
    return tail;
  }

 private:
  // Delays in samples, mutually prime, for a diffuse tail: the combs, then the all-passes.
  static constexpr int kCombs = 4;
  static constexpr int kLines = 6;
  static constexpr size_t kDelays[kLines] = {1557u, 1617u, 1491u, 1422u, 225u, 556u};
  static constexpr size_t kTotal = 1557u + 1617u + 1491u + 1422u + 225u + 556u;

  float feedback_;
  std::array<float, kTotal> line_{};
  std::array<size_t, kLines> at_{};
  std::array<float, kCombs> damp_{};
};

}  // namespace engine
