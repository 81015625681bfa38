// SkyClock: the time of day of the world it sits in. While live it drives the
// renderer's light, sky and fog through DayCycle; `hoursPerSecond` lets the day run on
// in game time (0 keeps the hour fixed).
#pragma once

#include "platform/core/Component.h"

namespace engine {

class SkyClock : public Component {
 public:
  SkyClock() = default;
  SkyClock(float hours, float hoursPerSecond) : hours_(hours), hoursPerSecond_(hoursPerSecond) {}

  float hours() const { return hours_; }
  void SetHours(float hours);

  // The most recently enabled live clock; null if none.
  static SkyClock* current();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;

 private:
  float hours_ = 12.0f;
  float hoursPerSecond_ = 0.0f;
};

}  // namespace engine
