#include "platform/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SynthFilter::Set(float cutoffHz, float q, float sampleRate) {
  const float fc = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
  // tan by a rational fit (within 0.1% up to the 0.45 cap): sweeps set this every sample.
  const float x = 3.14159265f * fc / sampleRate;
  const float x2 = x * x;
  const float g = x * (945.0f - 105.0f * x2 + x2 * x2) / (945.0f - 420.0f * x2 + 15.0f * x2 * x2);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace engine
