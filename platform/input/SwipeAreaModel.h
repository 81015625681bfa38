// SwipeAreaModel: a touch area whose drags turn into look rates. A pointer that goes
// down in the area (inside its rect, when one is set) is followed; every pixel it moves
// is banked, and each frame a share of the bank is paid out as Mouse X (right
// positive) and Mouse Y (up positive): the value is the share times `sweep` divided by
// the frame's length. The value summed over time is therefore the drag's length times
// `sweep`, whatever the frame rate and however the drag was split into events: a
// drag of so many pixels always looks round by the same amount. The bank pays out with
// a time constant of `smoothing` seconds and never faster than the look axes' bound, so a flick
// turns briskly but smoothly, and a still or lifted pointer lets the value settle to 0.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/AxisSource.h"

namespace engine {

class SwipeAreaModel : public AxisSource {
 public:
  // Axis-seconds a drag across the whole width of the screen pays out; tuned so that,
  // in a game turning one degree a 0.02 s step at 1, a full-width swipe is a half turn.
  static constexpr float kFullWidthSweep = 3.6f;

  explicit SwipeAreaModel(float sweep = 0.0028125f, float smoothing = 0.05f);

  InputAxis xAxis = InputAxis::MouseX;
  InputAxis yAxis = InputAxis::MouseY;

  // Accepting rect in pixels (x, y, width, height); without one every point is inside.
  void SetRect(Vec4 rect) {
    rect_ = rect;
    hasRect_ = true;
  }
  void ClearRect() { hasRect_ = false; }
  bool Contains(Vec2 p) const;
  // Axis-seconds paid per pixel dragged.
  void SetSweep(float s) { sweep_ = s; }
  float sweep() const { return sweep_; }
  void SetSmoothing(float seconds) { smoothing_ = seconds; }

  bool PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id);
  // Lets go and forgets what was still to be paid.
  void Release();

  bool held() const { return pointer_ >= 0; }
  int pointerId() const { return pointer_; }
  Vec2 value() const { return value_; }
  // Pixels dragged but not yet paid out (x right, y up).
  Vec2 banked() const { return bank_; }

  float AxisValue(InputAxis axis) const override;
  void FixedTick(float step) override;

 private:
  float sweep_;
  float smoothing_;
  Vec4 rect_{0.0f};
  bool hasRect_ = false;
  int pointer_ = -1;
  Vec2 last_{0.0f};
  Vec2 bank_{0.0f};
  Vec2 value_{0.0f};
};

}  // namespace engine
