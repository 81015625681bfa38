// InputSystem: the engine system that turns input events into Input state. The app
// forwards every event to HandleEvent; BeginFrame then samples the devices:
//   keyboard  WASD / arrows -> Horizontal, Vertical (eased in and out)
//   mouse     drag with the left button in the swipe region (by default the right half
//             of the window) -> Mouse X, Mouse Y; wheel -> Mouse ScrollWheel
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

  // Keyboard easing, in axis units per second (towards a held key / back to 0).
  float keySensitivity = 3.0f;
  float keyGravity = 3.0f;
  // Radial dead zone of the sticks, as a fraction of full deflection.
  float stickDeadZone = 0.2f;
  // Mouse drag: axis units per pixel moved in a frame.
  float mouseDragScale = 0.05f;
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
  Vec4 dragRegion_{0.5f, 0.0f, 0.5f, 1.0f};
  bool dragEnabled_ = true;
  float keyH_ = 0.0f, keyV_ = 0.0f;
  std::unique_ptr<Pad> pad_;
};

}  // namespace engine
