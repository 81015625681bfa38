// AxisSource: something that feeds the named axes (an on-screen joystick, a swipe
// area). Sources register with Input; each axis reads as the value of largest
// magnitude over all sources. Tick runs once per frame, before the game's steps;
// FixedTick after each fixed step, for a source whose value is paid out per step.
#pragma once

#include "platform/input/InputAxis.h"

namespace engine {

class AxisSource {
 public:
  AxisSource();
  virtual ~AxisSource();
  AxisSource(const AxisSource&) = delete;
  AxisSource& operator=(const AxisSource&) = delete;

  // This source's contribution to `axis` (0 when it does not feed it).
  virtual float AxisValue(InputAxis axis) const = 0;
  virtual void Tick(float /*unscaledDelta*/) {}
  virtual void FixedTick(float /*step*/) {}
};

}  // namespace engine
