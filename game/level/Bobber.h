// Bobber: floats its entity up and down about where it was placed (markers, pickups).
#pragma once

#include "platform/core/Component.h"

class Bobber : public engine::Component {
 public:
  Bobber() = default;
  Bobber(float height, float period) : height(height), period(period) {}
  float height = 0.15f;  // metres either side of the rest height
  float period = 2.0f;   // seconds per bob
  void Start() override;
  void Update() override;
  void Fields(engine::FieldList& f) override {
    f.Add("height", height);
    f.Add("period", period);
  }

 private:
  engine::Vec3 rest_{0.0f};
  float phase_ = 0.0f;
};
