// TimeManager: the level countdown.
#pragma once

#include "platform/core/Component.h"

class TimeManager : public engine::Component {
 public:
  static float TotalTime;      // the countdown value, seconds
  static bool IstimeStart;     // the countdown is running
  static float RemainingTime;  // the value after the last tick
};
