// SwipeAreaModel: a touch area whose drags turn into look axes. A pointer that goes
// down in the area (inside its rect, when one is set) is followed; each frame its
// movement in pixels times `scale` gives Mouse X (right positive) and Mouse Y (up
// positive), limited to [-1, 1]. When the pointer stops moving the values fade to 0
// over about `decay` seconds; lifting the pointer lets them fade too. Other pointers
// are ignored while one is followed.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/AxisSource.h"

namespace engine {

class SwipeAreaModel : public AxisSource {
 public:
  explicit SwipeAreaModel(float scale = 0.05f, float decay = 0.08f);

  InputAxis xAxis = InputAxis::MouseX;
  InputAxis yAxis = InputAxis::MouseY;

  // Accepting rect in pixels (x, y, width, height); without one every point is inside.
  void SetRect(Vec4 rect) {
    rect_ = rect;
    hasRect_ = true;
  }
  void ClearRect() { hasRect_ = false; }
  bool Contains(Vec2 p) const;
  void SetScale(float s) { scale_ = s; }
  void SetDecay(float seconds) { decay_ = seconds; }

  bool PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id);
  void Release();

  bool held() const { return pointer_ >= 0; }
  int pointerId() const { return pointer_; }
  Vec2 value() const { return value_; }

  float AxisValue(InputAxis axis) const override;
  void Tick(float unscaledDelta) override;

 private:
  float scale_;
  float decay_;
  Vec4 rect_{0.0f};
  bool hasRect_ = false;
  int pointer_ = -1;
  Vec2 last_{0.0f};
  Vec2 frameDelta_{0.0f};
  bool moved_ = false;
  Vec2 value_{0.0f};
};

}  // namespace engine
