// FPSCount: an on-screen frame-rate readout, measured every frame from the real frame
// time and written on every fixed step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class FPSCount : public engine::Component {
 public:
  engine::Ref<engine::Text> FPS;
  int avgFrameRate = 0;  // the rate of the latest frame (no averaging)

  void Update() override;
  void FixedUpdate() override;
  void Fields(engine::FieldList& f) override { f.Add("avgFrameRate", avgFrameRate); }
};
