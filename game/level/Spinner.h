// Spinner: turns its entity steadily about its own up axis (coins, markers).
#pragma once

#include "platform/core/Component.h"

class Spinner : public engine::Component {
 public:
  Spinner() = default;
  explicit Spinner(float degreesPerSecond) : degreesPerSecond(degreesPerSecond) {}
  float degreesPerSecond = 120.0f;
  void Update() override;
  void Fields(engine::FieldList& f) override { f.Add("degreesPerSecond", degreesPerSecond); }
};
