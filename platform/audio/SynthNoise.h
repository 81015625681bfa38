// SynthNoise: a tiny seeded noise source, so every synthesised clip comes out the same
// on every run and machine.
#pragma once

#include <cstdint>

namespace engine {

class SynthNoise {
 public:
  explicit SynthNoise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}

  uint32_t NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Uniform() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1): white noise.
  float White() { return Uniform() * 2.0f - 1.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint32_t state_;
};

}  // namespace engine
