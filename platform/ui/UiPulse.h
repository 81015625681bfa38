// UiPulse: makes its entity's widgets (and their children) fade in and out, to draw the
// eye to a control (a tutorial's highlight ring or pointing hand). Real time, so it
// keeps pulsing while the game is paused.
#pragma once

#include "platform/ui/UiElement.h"

namespace engine {

class UiPulse : public UiElement {
 public:
  explicit UiPulse(float period = 1.0f, float minAlpha = 0.3f) : period_(period), minAlpha_(minAlpha) {
    raycastTarget_ = false;
  }

  float period() const { return period_; }
  void SetPeriod(float seconds) { period_ = seconds; }
  float minAlpha() const { return minAlpha_; }
  void SetMinAlpha(float a) { minAlpha_ = a; }

  Color SubtreeTint() const override;

 private:
  float period_;
  float minAlpha_;
};

}  // namespace engine
