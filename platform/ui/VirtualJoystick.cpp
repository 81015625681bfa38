/*
 * Turns one finger's press, drag and release into a stick deflection and draws the base and knob.
 * The arithmetic belongs to the model, which works in window pixels, so the radius is scaled from
 * canvas units first. pointerId_ names the finger in control, and events from others are ignored
 * until it lifts.
 */
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/VirtualJoystickModel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Sprites.h"

namespace engine {

VirtualJoystick::VirtualJoystick() : model_(std::make_unique<VirtualJoystickModel>()) {}
// Defined here because unique_ptr needs the complete VirtualJoystickModel to delete it, and the
// header only declares that type.
VirtualJoystick::~VirtualJoystick() = default;

void VirtualJoystick::SetColors(Color base, Color knob) {
  base_ = base;
  knob_ = knob;
}

namespace {
float ScaleOf(const UiElement& e) {
  const Canvas* c = e.canvas();
  return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

void VirtualJoystick::OnPointerDown(const PointerEventData& e) {
  if (held()) return;
  const UiRect r = ScreenRect();
  const float rpx = radius_ * ScaleOf(*this);
  Vec2 center = r.center();
  if (floating_) {
    // The base moves under the thumb, but stays whole inside the zone where it can.
    const Vec2 lo = r.min() + Vec2(rpx), hi = r.max() - Vec2(rpx);
    // In a zone narrower than the base, lo and hi swap order, so min and max restore a valid
    // range: for a zone from 0 to 100 and a radius of 60, lo is 60, hi is 40, and the centre is
    // held within 40 to 60.
    center = glm::clamp(e.position, glm::min(lo, hi), glm::max(lo, hi));
  }
  // The model gets its geometry anew on every press, since the canvas scale, radius or dead zone
  // may have changed since the last one.
  model_->SetCenter(center);
  model_->SetRadius(rpx);
  model_->SetDeadZone(Input::joystickDeadZone());
  if (model_->PointerDown(e.pointerId, e.position)) {
    pointerId_ = e.pointerId;
    baseScreen_ = center;
    // The finger can land away from the base centre, when the base is fixed or was clamped, so the
    // value is taken at once without waiting for a drag.
    model_->PointerMove(e.pointerId, e.position);
    value_ = model_->value();
  }
}

void VirtualJoystick::OnPointerDrag(const PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  model_->PointerMove(e.pointerId, e.position);
  value_ = model_->value();
}

void VirtualJoystick::OnPointerUp(const PointerEventData& e, bool) {
  if (e.pointerId != pointerId_) return;
  model_->PointerUp(e.pointerId);
  pointerId_ = -1;
  value_ = Vec2(0.0f);
}

// Ends a press in progress, so that the stick does not stay held with an old value once disabled.
void VirtualJoystick::OnDisable() {
  model_->Release();
  pointerId_ = -1;
  value_ = Vec2(0.0f);
}

void VirtualJoystick::Draw(UiDrawContext& ctx, const UiRect& rect) {
  const float r = radius_ * ctx.scale;
  const Vec2 center = held() ? baseScreen_ : rect.center();
  const Vec2 knob = held() ? center + model_->knobOffset() : center;
  const float kr = r * knobScale_;
  // Looked up once, on the first draw of any joystick; a null result is kept as well, and that
  // part is then not drawn.
  static const Sprite* const baseSprite = Sprites::Get("joystick_base");
  static const Sprite* const knobSprite = Sprites::Get("joystick_knob");
  if (const Sprite* s = baseSprite) {
    ctx.list.AddRect({center.x - r, center.y - r, 2 * r, 2 * r}, base_ * ctx.tint, s->texture, s->uv);
  }
  if (const Sprite* s = knobSprite) {
    ctx.list.AddRect({knob.x - kr, knob.y - kr, 2 * kr, 2 * kr}, knob_ * ctx.tint, s->texture, s->uv);
  }
}

}  // namespace engine
