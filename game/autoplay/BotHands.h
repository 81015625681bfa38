// BotHands: the autoplayer's hands on the controls. The stick and the look drag are an
// input source like the on-screen joystick and swipe area (each axis reads as the
// strongest of all sources), and a button is pressed with a finger: down and up at the
// centre of its rect on the screen, through the widgets' event system, so whatever
// covers the button takes the tap instead.
#pragma once

#include "platform/input/AxisSource.h"

namespace engine {
class Entity;
}

namespace autoplay {

class BotHands : public engine::AxisSource {
 public:
  BotHands() = default;
  ~BotHands() override;

  // Holds the movement stick and the look drag; values are clamped to [-1, 1].
  void Steer(float horizontal, float vertical, float look);
  void Release();
  // Taps the button's entity where it shows on screen; false when no widget took it.
  bool Tap(engine::Entity& button);

  float AxisValue(engine::InputAxis axis) const override;

 private:
  float horizontal_ = 0.0f, vertical_ = 0.0f, look_ = 0.0f;
};

}  // namespace autoplay
