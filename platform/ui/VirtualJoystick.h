// VirtualJoystick: the on-screen thumb stick (bottom left). Its rect is the touch zone;
// the base circle rests at the zone's centre, and a press inside the zone moves the
// base there (so a thumb need not hit the circle exactly). While held, the knob
// follows the finger up to the base radius and the stick feeds the "Horizontal" and
// "Vertical" axes (right and up positive), through the input module's joystick model.
#pragma once

#include <memory>

#include "platform/ui/UiElement.h"

namespace engine {

class VirtualJoystickModel;

class VirtualJoystick : public UiElement {
 public:
  VirtualJoystick();
  ~VirtualJoystick() override;

  // Base radius in canvas units; the knob is drawn at knobScale of it.
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  // Whether a press moves the base to where it landed (inside the zone).
  bool floating() const { return floating_; }
  void SetFloating(bool on) { floating_ = on; }
  void SetColors(Color base, Color knob);

  bool held() const { return pointerId_ >= 0; }
  // Current stick deflection in [-1, 1] each (x right, y up).
  Vec2 value() const { return value_; }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e, bool releasedOver) override;
  void Draw(UiDrawContext& ctx, const UiRect& rect) override;
  void OnDisable() override;

 private:
  void Follow(Vec2 screenPoint);
  void Publish();

  float radius_ = 90.0f;
  float knobScale_ = 0.45f;
  bool floating_ = true;
  int pointerId_ = -1;
  Vec2 baseScreen_{0.0f};  // where the base is while held, window pixels
  Vec2 value_{0.0f};
  Color base_ = Color::Hex(0xFFFFFF50);
  Color knob_ = Color::Hex(0xFFFFFFC0);
  std::unique_ptr<VirtualJoystickModel> model_;
};

}  // namespace engine
