#include "game/diag/FPSCount.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void FPSCount::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  // The frame time reaches us as a float a hair longer than the real one (1/60 s is
  // held as 0.0166666675 s), which alone would turn a 60 Hz frame into "59 FPS";
  // allow for that rounding before truncating.
  const double rate = 1.0 / static_cast<double>(dt);
  avgFrameRate = static_cast<int>(rate * (1.0 + 1e-6));
}

void FPSCount::FixedUpdate() {
  if (engine::Text* t = FPS.Get()) t->SetText(std::to_string(avgFrameRate) + " FPS");
}
