/*
 * Collects one sample per frame into three parallel rings that share a write index and a count.
 * BeginFrame resets the frame's totals, each StepDone adds the time since the previous mark, and
 * EndFrame stores the totals and advances the ring.
 */
#include "platform/overlay/FrameTimings.h"

#include <algorithm>

namespace engine {

void FrameTimings::BeginFrame() {
  frameStart_ = lastMark_ = Clock::now();
  fixedThisFrame_ = 0.0;
  stepsThisFrame_ = 0;
  inFrame_ = true;
}

void FrameTimings::StepDone() {
  if (!inFrame_) return;
  const Clock::time_point now = Clock::now();
  fixedThisFrame_ += std::chrono::duration<double, std::milli>(now - lastMark_).count();
  lastMark_ = now;
  ++stepsThisFrame_;
}

void FrameTimings::EndFrame(float unscaledDelta) {
  const size_t i = static_cast<size_t>(next_);
  frameMs_[i] = unscaledDelta * 1000.0f;
  // A frame that ends without BeginFrame stores zeros, so totals left over from an earlier frame
  // are not recorded again.
  fixedMs_[i] = inFrame_ ? static_cast<float>(fixedThisFrame_) : 0.0f;
  steps_[i] = inFrame_ ? static_cast<float>(stepsThisFrame_) : 0.0f;
  next_ = (next_ + 1) % kSamples;
  count_ = std::min(count_ + 1, kSamples);
  inFrame_ = false;
}

void FrameTimings::Clear() {
  frameMs_.fill(0.0f);
  fixedMs_.fill(0.0f);
  steps_.fill(0.0f);
  next_ = count_ = 0;
  inFrame_ = false;
}

float FrameTimings::Average(const std::array<float, kSamples>& a) const {
  if (!count_) return 0.0f;
  double sum = 0.0;
  // Walks back from the newest sample. Adding kSamples keeps the index from going negative: with
  // next_ 0 and k 0 it is 239.
  for (int k = 0; k < count_; ++k) sum += a[static_cast<size_t>((next_ + kSamples - 1 - k) % kSamples)];
  return static_cast<float>(sum / count_);
}

float FrameTimings::maxFixedMilliseconds() const {
  float m = 0.0f;
  for (int k = 0; k < count_; ++k)
    m = std::max(m, fixedMs_[static_cast<size_t>((next_ + kSamples - 1 - k) % kSamples)]);
  return m;
}

}  // namespace engine
