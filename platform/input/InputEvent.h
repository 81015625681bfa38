// InputEvent: one thing that happened to the window or a device, in the engine's own
// terms. The platform backend makes these from the system's events, once, and the
// input system, the interface event system, the developer overlay and the window read
// them. Pointers are in window pixels: the mouse is kMousePointerId, each finger a
// small id of its own (1 upwards) for as long as it touches.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Pointer.h"

namespace engine {

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kCount };
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::kCount);

struct InputEvent {
  enum class Type : uint8_t {
    None,
    KeyDown,  // `repeat` when the key is held and the system repeats it
    KeyUp,
    Text,  // typed text, UTF-8 in `text`
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,  // `wheel` notches, positive away from the player
    PadAdded,
    PadRemoved,
    PadAxis,  // `axis` at `value` in -1..1
    PadButtonDown,
    PadButtonUp,
    Resized,  // the drawable is now `width` x `height` pixels
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    Quit,
  };
  static constexpr int kTextSize = 32;

  Type type = Type::None;
  KeyCode key = KeyCode::None;
  bool repeat = false;
  char text[kTextSize] = {};
  int pointer = kMousePointerId;
  // Mouse buttons: 0 left, 1 right, 2 middle. Fingers press as the left button.
  int button = 0;
  Vec2 position{0.0f};
  float wheel = 0.0f;
  int32_t pad = -1;  // which gamepad, stable while it stays connected
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0.0f;
  GamepadButton padButton = GamepadButton::A;
  int width = 0;
  int height = 0;

  bool isMouse() const { return pointer == kMousePointerId; }
};

}  // namespace engine
