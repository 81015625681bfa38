// VirtualJoystickModel: the maths of an on-screen joystick, without drawing. A pointer
// that goes down within `radius` of the centre takes the stick; while it is held its
// offset from the centre, divided by the radius and limited to the unit circle, gives
// the two axes (screen y grows downwards, so up is positive Vertical). Offsets inside
// the dead zone read 0 and the rest is rescaled to start from 0 at its edge. Letting
// go returns both axes to 0. Other pointers are ignored while one holds the stick, so
// a second finger can press buttons or swipe at the same time.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/AxisSource.h"

namespace engine {

class VirtualJoystickModel : public AxisSource {
 public:
  VirtualJoystickModel(Vec2 center = Vec2(0.0f), float radius = 100.0f, float deadZone = 0.1f);

  InputAxis horizontalAxis = InputAxis::Horizontal;
  InputAxis verticalAxis = InputAxis::Vertical;
  // A floating stick re-centres where the pointer goes down (within `radius` of the
  // resting centre).
  bool floating = false;

  void SetCenter(Vec2 c) { center_ = restCenter_ = c; }
  void SetRadius(float r) { radius_ = r; }
  void SetDeadZone(float dz) { deadZone_ = dz; }
  Vec2 center() const { return center_; }
  float radius() const { return radius_; }
  float deadZone() const { return deadZone_; }

  // True when this pointer took (or already holds) the stick.
  bool PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id);
  void Release();

  bool held() const { return pointer_ >= 0; }
  int pointerId() const { return pointer_; }
  // Axes after dead zone: x right, y up, |value| <= 1.
  Vec2 value() const { return value_; }
  // Where to draw the knob, as an offset from the centre in pixels.
  Vec2 knobOffset() const { return knob_; }

  float AxisValue(InputAxis axis) const override;

 private:
  void Track(Vec2 position);

  Vec2 center_;
  Vec2 restCenter_;
  float radius_;
  float deadZone_;
  int pointer_ = -1;
  Vec2 value_{0.0f};
  Vec2 knob_{0.0f};
};

}  // namespace engine
