// InputSystem: the engine system that turns SDL events into Input state. The app
// forwards every event to HandleEvent; BeginFrame then samples the devices:
//   keyboard  WASD / arrows -> Horizontal, Vertical (eased in and out)
//   mouse     drag with the left button in the swipe region (by default the right half
//             of the window) -> Mouse X, Mouse Y; wheel -> Mouse ScrollWheel
//   gamepad   left stick -> Horizontal, Vertical; right stick -> Mouse X, Mouse Y;
//             buttons -> Input's named actions; controllers may come and go
//   touch     fingers become pointers for the widgets (which feed the joystick and
//             swipe models)
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace engine {

class SwipeAreaModel;

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;

  // Starts SDL's game controller support and opens the pads already plugged in.
  // Without it, controller events are still handled if the app started the subsystem.
  void EnableGamepads();

  void HandleEvent(const SDL_Event& event);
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
  void OpenPad(int deviceIndex);
  void ClosePad(int32_t instanceId);
  void UpdateKeyboardAxes(float dt);
  void UpdateGamepadAxes();
  int FingerPointer(int64_t fingerId, bool allocate);
  void ReleaseFinger(int64_t fingerId);

  std::unique_ptr<SwipeAreaModel> mouseDrag_;
  Vec4 dragRegion_{0.5f, 0.0f, 0.5f, 1.0f};
  bool dragEnabled_ = true;
  float keyH_ = 0.0f, keyV_ = 0.0f;
  std::unique_ptr<Pad> pad_;
  int64_t fingers_[16];
  bool gamepadsEnabled_ = false;
};

}  // namespace engine
