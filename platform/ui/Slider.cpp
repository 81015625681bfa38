/*
 * Keeps a number within a range and lets a pointer drag it along a track. A press or drag goes
 * from DragTo through SetTrackPosition to SetValue, which cleans the value and raises the event if
 * it changed; Draw runs the other way, from the value through trackPosition to the knob. The two
 * directions must stay inverses, in both the track mapping and the knob's travel, or the knob
 * would not sit under the finger.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprites.h"

namespace engine {

Slider::Slider(float minValue, float maxValue, float value) : min_(minValue), max_(maxValue) {
  value_ = Clean(value);
}

float Slider::Clean(float v) const {
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  // std::clamp would let NaN through, and as NaN equals nothing, SetValue would then notify on
  // every such call.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

// The cleaned value is compared, so dragging on past the end of 0..1 stays at 1 and raises
// nothing. It is stored before the event, so a listener reading value() sees the new one.
void Slider::SetValue(float v) {
  const float clean = Clean(v);
  if (clean == value_) return;
  value_ = clean;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clean(v); }

void Slider::SetRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

namespace {
// Decibels below full volume for a track position under the audio taper (amplitude =
// position squared), and back.
float TaperDecibels(float t) { return 40.0f * std::log10(t); }
// -40 dB gives 0.1, whose square 0.01 is the amplitude.
float TaperPosition(float decibels) { return std::pow(10.0f, decibels / 40.0f); }
}  // namespace

float Slider::trackPosition() const {
  if (trackMap_ == SliderTrack::Linear || max_ <= min_) return normalizedValue();
  if (value_ <= min_) return 0.0f;
  // The position of the minimum itself is where the taper reaches it; below that the
  // track reads as silent, so the knob starts exactly at the left end.
  const float floor = TaperPosition(min_ - max_);
  // In a range of -80..0 floor is 0.01; a value of -40 gives t = 0.1 and so (0.1 - 0.01) / 0.99,
  // about 0.09 along the track.
  const float t = TaperPosition(value_ - max_);
  return std::clamp((t - floor) / (1.0f - floor), 0.0f, 1.0f);
}

void Slider::SetTrackPosition(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (trackMap_ == SliderTrack::Linear || max_ <= min_) {
    SetNormalizedValue(t);
    return;
  }
  const float floor = TaperPosition(min_ - max_);
  // This is the taper position, the square root of the real amplitude. With floor 0.01 and maximum
  // 0, t = 0.5 gives 0.505, about -11.9 dB.
  const float amplitude = floor + t * (1.0f - floor);
  SetValue(t <= 0.0f ? min_ : max_ + TaperDecibels(amplitude));
}

bool Slider::HitTest(Vec2 p, const UiRect& r) const {
  const float margin = std::min(r.w, r.h) * 0.5f;
  return UiRect{r.x - margin, r.y - margin * 0.5f, r.w + 2 * margin, r.h + margin}.Contains(p);
}

void Slider::SetColors(Color track, Color fill, Color handle) {
  track_ = track;
  fill_ = fill;
  handle_ = handle;
}

namespace {
bool Vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
// Bottom to top is the reversed one because y grows downwards.
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::BottomToTop;
}
}  // namespace

void Slider::DragTo(Vec2 p) {
  const UiRect r = ScreenRect();
  const bool vertical = Vertical(direction_);
  const float thickness = vertical ? r.w : r.h;
  const float radius = thickness * 0.5f;
  const float start = (vertical ? r.y : r.x) + radius;
  // The knob's centre stays one radius away from each end, as in Draw. A 240 by 40 track at x =
  // 100 has start 120 and length 200, so a press at 170 gives 0.25.
  const float length = (vertical ? r.h : r.w) - 2 * radius;
  if (length <= 0) return;
  float t = ((vertical ? p.y : p.x) - start) / length;
  if (Reversed(direction_)) t = 1 - t;
  SetTrackPosition(t);
}

void Slider::OnPointerDown(const PointerEventData& e) { DragTo(e.position); }
void Slider::OnPointerDrag(const PointerEventData& e) { DragTo(e.position); }

Color Slider::SubtreeTint() const { return interactable_ ? Color::White() : Color{0.6f, 0.6f, 0.6f, 0.7f}; }

void Slider::Draw(UiDrawContext& ctx, const UiRect& r) {
  if (r.empty()) return;
  // Looked up once, at the first non-empty draw, and shared by all sliders; a part whose picture
  // is null is not drawn.
  static const Sprite* const track = Sprites::Get("slider_track");
  static const Sprite* const handle = Sprites::Get("slider_handle");
  const bool vertical = Vertical(direction_);
  const float thickness = vertical ? r.w : r.h;
  const float radius = thickness * 0.5f;
  const float barT = thickness * 0.4f;
  float t = trackPosition();
  // From here t is measured from the left or top edge, whichever way the value runs.
  if (Reversed(direction_)) t = 1 - t;
  UiRect bar, fill;
  Vec2 knob;
  if (!vertical) {
    bar = {r.x, r.y + (r.h - barT) * 0.5f, r.w, barT};
    const float x = r.x + radius + (r.w - 2 * radius) * t;
    knob = {x, r.center().y};
    fill =
        Reversed(direction_) ? UiRect{x, bar.y, bar.xMax() - x, barT} : UiRect{bar.x, bar.y, x - bar.x, barT};
  } else {
    bar = {r.x + (r.w - barT) * 0.5f, r.y, barT, r.h};
    const float y = r.y + radius + (r.h - 2 * radius) * t;
    knob = {r.center().x, y};
    fill =
        Reversed(direction_) ? UiRect{bar.x, y, barT, bar.yMax() - y} : UiRect{bar.x, bar.y, barT, y - bar.y};
  }
  auto sliced = [&](const UiRect& rect, Color c) {
    // A pill: the track picture scaled so its round ends fit the bar's thickness.
    if (!track || rect.empty()) return;
    // A fill shorter than the bar is thick gets k from its length, so the two end columns meet
    // instead of overlapping.
    const float k = std::min(rect.w, rect.h) * 0.5f;
    const float tw = static_cast<float>(track->texture->width()),
                th = static_cast<float>(track->texture->height());
    const float bu = track->border.x / tw, bv = track->border.y / th;
    const float xs[4] = {rect.x, rect.x + k, rect.xMax() - k, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + k, rect.yMax() - k, rect.yMax()};
    const float us[4] = {track->uv.u0, track->uv.u0 + bu, track->uv.u1 - bu, track->uv.u1};
    const float vs[4] = {track->uv.v0, track->uv.v0 + bv, track->uv.v1 - bv, track->uv.v1};
    const Rgba8 col = (c * ctx.tint).ToRgba8();
    ctx.list.BeginPrimitive(track->texture, 16);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) ctx.list.AddVertex({xs[x], ys[y]}, {us[x], vs[y]}, col);
    }
    for (uint32_t y = 0; y < 3; ++y) {
      for (uint32_t x = 0; x < 3; ++x) {
        // i is the cell's top left vertex, four to a row: x = 2, y = 1 gives 6 and the triangles
        // 6, 7, 11 and 6, 11, 10.
        const uint32_t i = y * 4 + x;
        for (uint32_t q : {i, i + 1, i + 5, i, i + 5, i + 4}) ctx.list.AddIndex(q);
      }
    }
  };
  sliced(bar, track_);
  sliced(fill, fill_);
  if (handle) {
    ctx.list.AddRect({knob.x - radius, knob.y - radius, thickness, thickness}, handle_ * ctx.tint,
                     handle->texture, handle->uv);
  }
}

void Slider::Fields(FieldList& f) {
  f.Add("value", value_);
  f.Add("minValue", min_);
  f.Add("maxValue", max_);
  f.Add("interactable", interactable_);
}

}  // namespace engine
