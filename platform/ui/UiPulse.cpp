/*
 * Computes a white tint whose alpha follows a cosine of unscaled time, full at the start of each
 * period and minAlpha_ halfway through.
 */
#include "platform/ui/UiPulse.h"

#include <cmath>

#include "platform/core/Time.h"

namespace engine {

Color UiPulse::SubtreeTint() const {
  // A zero, negative or NaN period turns the pulse off and avoids dividing by zero.
  if (!(period_ > 0)) return Color::White();
  const double phase = std::fmod(Time::unscaledTime(), static_cast<double>(period_)) / period_;
  const float wave = 0.5f + 0.5f * static_cast<float>(std::cos(phase * 2.0 * math::kPi));
  return {1, 1, 1, minAlpha_ + (1.0f - minAlpha_) * wave};
}

}  // namespace engine
