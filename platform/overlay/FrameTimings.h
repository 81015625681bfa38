// FrameTimings: the last few seconds of frame timings for the overlay's graphs — the
// frame interval (unscaled delta), the wall time spent in the frame's fixed steps and
// how many steps ran. Fixed-size rings: recording never allocates.
#pragma once

#include <array>
#include <chrono>

namespace engine {

class FrameTimings {
 public:
  static constexpr int kSamples = 240;

  // Frame hooks, in frame order: before the fixed steps, after each step, at render.
  void BeginFrame();
  void StepDone();
  void EndFrame(float unscaledDelta);
  void Clear();

  // Oldest first, for plotting: values[(offset() + i) % kSamples].
  const float* frameMilliseconds() const { return frameMs_.data(); }
  const float* fixedMilliseconds() const { return fixedMs_.data(); }
  const float* fixedSteps() const { return steps_.data(); }
  int offset() const { return next_; }
  int count() const { return count_; }

  // The newest sample (0 before any).
  float lastFrameMilliseconds() const { return Last(frameMs_); }
  float lastFixedMilliseconds() const { return Last(fixedMs_); }
  int lastFixedSteps() const { return static_cast<int>(Last(steps_)); }
  // Over the recorded samples.
  float averageFrameMilliseconds() const { return Average(frameMs_); }
  float maxFixedMilliseconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  float Last(const std::array<float, kSamples>& a) const {
    return count_ ? a[static_cast<size_t>((next_ + kSamples - 1) % kSamples)] : 0.0f;
  }
  float Average(const std::array<float, kSamples>& a) const;

  std::array<float, kSamples> frameMs_{};
  std::array<float, kSamples> fixedMs_{};
  std::array<float, kSamples> steps_{};
  int next_ = 0;
  int count_ = 0;
  Clock::time_point frameStart_{};
  Clock::time_point lastMark_{};
  double fixedThisFrame_ = 0.0;
  int stepsThisFrame_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
