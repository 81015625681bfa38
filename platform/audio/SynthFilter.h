// SynthFilter: a state-variable filter (the trapezoidal, zero-delay form, which stays
// stable while its cutoff is swept every sample). One call gives low, band and high
// pass outputs together.
#pragma once

namespace engine {

class SynthFilter {
 public:
  struct Out {
    float low, band, high;
  };

  SynthFilter() { Set(1000.0f, 0.707f); }
  SynthFilter(float cutoffHz, float q) { Set(cutoffHz, q); }

  // q: 0.5 gentle, 0.707 flat, higher rings.
  void Set(float cutoffHz, float q, float sampleRate = 44100.0f);
  Out Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }
  void Reset() { ic1_ = ic2_ = 0.0f; }

 private:
  float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace engine
