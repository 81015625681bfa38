// GamepadButton: buttons of a standard (Xbox-layout) gamepad, independent of SDL.
#pragma once

namespace engine {

enum class GamepadButton : int {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  kCount
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::kCount);

}  // namespace engine
