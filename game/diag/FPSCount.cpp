#include "game/diag/FPSCount.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void FPSCount::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (dt > 0.0f) avgFrameRate = static_cast<int>(1.0f / dt);
}

void FPSCount::FixedUpdate() {
  if (engine::Text* t = FPS.Get()) t->SetText(std::to_string(avgFrameRate) + " FPS");
}
