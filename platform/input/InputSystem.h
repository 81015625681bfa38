// InputSystem: the engine system that turns input events into Input state. The app
// forwards every event to HandleEvent; BeginFrame then samples the devices:
//   keyboard  W / S (and up / down) walk forward and back -> Vertical at half; with
//             Shift held, or W tapped twice, at full (a run); A / D (and left / right)
//             turn -> Mouse X at keyTurnRate; Q / E step sideways -> Horizontal;
//             all eased in and out
//   mouse     drag with the left button anywhere the widgets did not take the press
//             -> Mouse X, Mouse Y as look rates (a full-width drag pays
//             mouseFullSwipe axis-seconds); wheel -> Mouse ScrollWheel
//   gamepad   left stick -> Horizontal, Vertical; right stick -> Mouse X, Mouse Y;
//             buttons -> Input's named actions; controllers may come and go
//   touch     finger pointers reach the widgets (which feed the joystick and swipe
//             models)
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

namespace engine {

class SwipeAreaModel;

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;

  void HandleEvent(const InputEvent& event);
  void BeginFrame() override;
  void FixedStep(float step) override;

  // Keyboard easing, in axis units per second (towards a held key / back to 0).
  float keySensitivity = 3.0f;
  float keyGravity = 3.0f;
  // Radial dead zone of the sticks, as a fraction of full deflection.
  float stickDeadZone = 0.2f;
  // A held turning key's look rate, and how fast it is reached.
  float keyTurnRate = 2.4f;
  float keyTurnSensitivity = 12.0f;
  // Forward value of a walk and of a run on the keys.
  float keyWalk = 0.5f;
  float keyRun = 1.0f;
  // Two presses of the forward key closer than this make a run.
  float doubleTapSeconds = 0.3f;
  // Mouse drag: axis-seconds a drag across the window's width pays out.
  float mouseFullSwipe = 3.6f;
  // The mouse-drag region as a fraction of the window (x, y, width, height).
  void SetMouseDragRegion(Vec4 normalizedRect);
  void SetMouseDragEnabled(bool on);

 private:
  struct Pad;
  void PadAdded(int32_t pad);
  void PadRemoved(int32_t pad);
  void HandlePointer(const InputEvent& event);
  void UpdateKeyboardAxes(float dt);
  void UpdateGamepadAxes();

  std::unique_ptr<SwipeAreaModel> mouseDrag_;
  Vec4 dragRegion_{0.0f, 0.0f, 1.0f, 1.0f};
  bool dragEnabled_ = true;
  float keyH_ = 0.0f, keyV_ = 0.0f, keyTurn_ = 0.0f;
  float sinceForwardTap_ = 1e9f;
  bool tapRun_ = false;
  std::unique_ptr<Pad> pad_;
};

}  // namespace engine
