/*
 * Lets one pointer at a time drive a swipe model: the press that claims the area is followed until
 * it is lifted or the area is disabled, and other pointers are ignored meanwhile.
 */
#include "platform/ui/SwipeArea.h"

#include "platform/input/SwipeAreaModel.h"
#include "platform/ui/Canvas.h"

namespace engine {

SwipeArea::SwipeArea()
    : sensitivity_(SwipeAreaModel::kFullWidthSweep / 1280.0f), model_(std::make_unique<SwipeAreaModel>()) {}
SwipeArea::~SwipeArea() = default;

void SwipeArea::OnPointerDown(const PointerEventData& e) {
  if (held()) return;
  // At scale factor 2 a canvas unit is 2 pixels, so the sweep per pixel is halved.
  const Canvas* c = canvas();
  // The model works in window pixels; sensitivity is per canvas unit.
  model_->SetSweep(sensitivity_ / (c ? c->scaleFactor() : 1.0f));
  if (model_->PointerDown(e.pointerId, e.position)) pointerId_ = e.pointerId;
}

void SwipeArea::OnPointerDrag(const PointerEventData& e) {
  if (e.pointerId == pointerId_) model_->PointerMove(e.pointerId, e.position);
}

void SwipeArea::OnPointerUp(const PointerEventData& e, bool) {
  if (e.pointerId != pointerId_) return;
  model_->PointerUp(e.pointerId);
  pointerId_ = -1;
}

void SwipeArea::OnDisable() {
  model_->Release();
  // Otherwise held() would stay true and the next press would be refused.
  pointerId_ = -1;
}

}  // namespace engine
