// Input: the game's view of the controls. Named axes in [-1, 1] combine every source
// (keyboard, gamepad, mouse drag, on-screen joystick and swipe areas): each axis reads
// as the value of largest magnitude among them, unless a script holds it with an
// override. The look axes ("Mouse X", "Mouse Y") are rates: a held stick or a script
// gives at most 1, while a fast drag or a turning key may read up to kMaxLookRate. Keys, gamepad buttons and
// named actions read as held, pressed this frame or released this frame. Pointers (mouse and fingers) are
// kept for the widget layer.
//
// State is process-wide and fed by InputSystem (SDL events) at the start of each
// frame; tests may feed it directly through the Feed* calls.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input/GamepadButton.h"
#include "platform/input/InputAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Pointer.h"

namespace engine {

class AxisSource;

class Input {
 public:
  static constexpr float kMaxLookRate = 20.0f;

  // --- axes ---
  // The axis by name; an unknown name logs one warning and reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxis(InputAxis axis);
  // Holds an axis at a value (clamped to [-1, 1]) until cleared; false for an unknown name.
  static bool SetAxisOverride(std::string_view name, float value);
  static void ClearAxisOverride(std::string_view name);
  static void ClearOverrides();
  static bool HasOverride(InputAxis axis);
  // The player's look settings: every device's look rate is multiplied by the
  // sensitivity, and with invert the vertical look reads the other way. Script
  // overrides are taken as given.
  static void SetLookSensitivity(float scale);
  static float lookSensitivity();
  static void SetInvertLook(bool on);
  static bool invertLook();
  // Dead zone of the on-screen joystick, a fraction of its radius in [0, 0.9].
  static void SetJoystickDeadZone(float fraction);
  static float joystickDeadZone();

  // --- keys, gamepad buttons, actions ---
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // pressed during this frame
  static bool GetKeyUp(KeyCode key);    // released during this frame
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  // Named actions bound to keys and gamepad buttons. The defaults: "Jump" (Space, A),
  // "Fire1" (Left Control, X), "Fire2" (Left Alt, B), "Fire3" (Left Shift, Y),
  // "Submit" (Return, A), "Cancel" (Escape, B), "Pause" (Escape, Start).
  static bool GetAction(std::string_view action);
  static bool GetActionDown(std::string_view action);
  static bool GetActionUp(std::string_view action);
  // The first key bound to an action (None when it has none).
  static KeyCode ActionKey(std::string_view action);
  // True once a key or the mouse has been pressed, until a finger touches the screen:
  // the keys are then worth showing on the buttons.
  static bool keyboardInUse();
  static void BindAction(std::string_view action, KeyCode key);
  static void BindAction(std::string_view action, GamepadButton button);
  static void ClearActionBindings(std::string_view action);

  // --- pointers ---
  static const std::vector<PointerState>& pointers();  // currently down, plus the mouse
  static const PointerState* GetPointer(int id);
  // Pointer events of this frame, in order.
  static const std::vector<PointerEvent>& pointerEvents();
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static Vec2 screenSize();
  static bool gamepadConnected();

  // --- sources ---
  static void Register(AxisSource* source);
  static void Unregister(AxisSource* source);

  // --- feeding (InputSystem, tests) ---
  // Events fed between frames take effect at the next BeginFrame.
  static void FeedKey(KeyCode key, bool down);
  static void FeedGamepadButton(GamepadButton button, bool down);
  static void FeedGamepadConnected(bool connected);
  static void FeedMouseButton(int button, bool down);
  static void FeedPointer(PointerEvent::Type type, int id, Vec2 position);
  static void FeedScroll(float amount);
  static void SetScreenSize(Vec2 size);
  // Device values already smoothed/dead-zoned by the system, per axis.
  static void SetDeviceAxis(InputAxis axis, int device, float value);
  enum Device { kKeyboard, kGamepad, kMouse, kDeviceCount };
  // Starts a frame: this frame's pressed/released flags and pointer events become the
  // ones fed since the last call; sources tick.
  static void BeginFrame(float unscaledDelta);
  // After each fixed step: sources that pay out per step set the next step's values.
  static void FixedStep(float step);
  // Back to nothing pressed, no overrides, default bindings (tests, shutdown).
  static void Reset();
};

}  // namespace engine
