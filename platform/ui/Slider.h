// Slider: a value between minValue and maxValue set by dragging along a track.
// SetValue clamps and raises onValueChanged only when the value actually changes;
// SetValueWithoutNotify never raises it. It draws its own track, fill and handle.
#pragma once

#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// How the track's travel maps onto the value. Loudness is for values in decibels with
// maxValue as full volume: the track position is the square root of the amplitude
// (an audio taper), so equal steps along the track sound like equal steps and half
// the travel is not spent below hearing. The left end is the minimum (silence).
enum class SliderTrack { Linear, Loudness };

class Slider : public UiElement {
 public:
  UiEvent<float> onValueChanged;

  Slider() = default;
  Slider(float minValue, float maxValue, float value);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Re-clamps the value (and notifies if that changes it).
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; }
  SliderTrack track() const { return trackMap_; }
  void SetTrack(SliderTrack t) { trackMap_ = t; }
  // Where the value sits along the track, 0 at the start and 1 at the end.
  float trackPosition() const;
  void SetTrackPosition(float t);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  void SetColors(Color track, Color fill, Color handle);

  bool HandlesPointer() const override { return true; }
  bool AcceptsPointer() const override { return interactable_; }
  // The touch target reaches half the track's thickness past each end, so a press on
  // the very end of the track, or just beyond it, still sets the extreme value.
  bool HitTest(Vec2 screenPoint, const UiRect& screenRect) const override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void Draw(UiDrawContext& ctx, const UiRect& rect) override;
  Color SubtreeTint() const override;
  void Fields(FieldList& f) override;

 private:
  float Clean(float v) const;
  void DragTo(Vec2 screenPoint);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  SliderTrack trackMap_ = SliderTrack::Linear;
  Color track_ = Color::Hex(0x00000080);
  Color fill_ = Color::Hex(0xF2B33DFF);
  Color handle_ = Color::White();
};

}  // namespace engine
