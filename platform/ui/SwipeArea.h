// SwipeArea: an invisible touch zone (normally the right side of the screen) whose
// drags turn the camera: finger movement feeds "Mouse X" and "Mouse Y" through the
// input module's swipe model. It sits under the buttons, so presses on buttons never
// reach it.
#pragma once

#include <memory>

#include "platform/ui/UiElement.h"

namespace engine {

class SwipeAreaModel;

class SwipeArea : public UiElement {
 public:
  SwipeArea();
  ~SwipeArea() override;

  // Axis-seconds paid per canvas unit of finger movement (the model turns them into a
  // rate); by default a drag across the 1280-unit reference width pays the model's
  // full-width sweep.
  float sensitivity() const { return sensitivity_; }
  void SetSensitivity(float s) { sensitivity_ = s; }
  bool held() const { return pointerId_ >= 0; }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e, bool releasedOver) override;
  void OnDisable() override;

 private:
  float sensitivity_;
  int pointerId_ = -1;
  std::unique_ptr<SwipeAreaModel> model_;
};

}  // namespace engine
