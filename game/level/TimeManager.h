// TimeManager: the level countdown, shown as minutes and seconds.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class TimeManager : public engine::Component {
 public:
  static float TotalTime;  // the countdown value, seconds
  engine::Ref<engine::Text> TimerText;
  static bool IstimeStart;     // the countdown is running
  static float RemainingTime;  // the value after the last tick

  // "MM : SS", minutes with at least two digits below ten minutes.
  static std::string ConvertTime(float t);

  void Start() override;
  void Update() override;
};
