/*
 * Turns a short description of a widget's place into the five UiLayout values, in field order:
 * both anchors, pivot, position, size. Point layouts put both anchors and the pivot on one spot,
 * so the size given is the widget's own. Stretched layouts spread the anchors along an axis, so
 * the size there is a change to the anchored span, and margins enter it as negative numbers.
 */
#include "platform/ui/UiLayout.h"

namespace engine {

Vec2 UiLayout::AnchorPoint(UiAnchor anchor) {
  switch (anchor) {
    case UiAnchor::TopLeft:
      return {0, 0};
    case UiAnchor::Top:
      return {0.5f, 0};
    case UiAnchor::TopRight:
      return {1, 0};
    case UiAnchor::Left:
      return {0, 0.5f};
    case UiAnchor::Center:
      return {0.5f, 0.5f};
    case UiAnchor::Right:
      return {1, 0.5f};
    case UiAnchor::BottomLeft:
      return {0, 1};
    case UiAnchor::Bottom:
      return {0.5f, 1};
    case UiAnchor::BottomRight:
      return {1, 1};
  }
  return {0.5f, 0.5f};
}

UiLayout UiLayout::At(UiAnchor anchor, Vec2 offset, Vec2 size) {
  const Vec2 a = AnchorPoint(anchor);
  return {a, a, a, offset, size};
}

UiLayout UiLayout::Inset(UiAnchor anchor, float marginX, float marginY, Vec2 size) {
  const Vec2 a = AnchorPoint(anchor);
  // At the far edge an inward margin is a negative offset; at the centre it is a plain offset.
  const float sx = a.x >= 1.0f ? -1.0f : 1.0f;
  // BottomRight with margins 40 and 30 has a = (1, 1), so both signs flip and the offset is (-40,
  // -30).
  const float sy = a.y >= 1.0f ? -1.0f : 1.0f;
  return {a, a, a, {marginX * sx, marginY * sy}, size};
}

UiLayout UiLayout::Center(Vec2 size, Vec2 offset) {
  return {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), offset, size};
}

// The pivot is central, so uneven margins must also shift the centre by half their difference.
// With left 30 and right 10 in a parent 1280 wide, the width drops by 40 to 1240 and the centre
// moves right by 10, leaving edges at 30 and 1270.
UiLayout UiLayout::Stretch(float left, float top, float right, float bottom) {
  return {Vec2(0),
          Vec2(1),
          Vec2(0.5f),
          {(left - right) * 0.5f, (top - bottom) * 0.5f},
          {-(left + right), -(top + bottom)}};
}

UiLayout UiLayout::TopStrip(float height, float margin) {
  return {{0, 0}, {1, 0}, {0.5f, 0}, {0, margin}, {-2 * margin, height}};
}

// The pivot lies on the bottom edge, so -margin lifts the strip without changing its height, while
// the width loses the margin at both ends.
UiLayout UiLayout::BottomStrip(float height, float margin) {
  return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -margin}, {-2 * margin, height}};
}

UiLayout UiLayout::LeftStrip(float width, float margin) {
  return {{0, 0}, {0, 1}, {0, 0.5f}, {margin, 0}, {width, -2 * margin}};
}

UiLayout UiLayout::RightStrip(float width, float margin) {
  return {{1, 0}, {1, 1}, {1, 0.5f}, {-margin, 0}, {width, -2 * margin}};
}

UiLayout UiLayout::Region(Vec2 min, Vec2 max, float margin) {
  return {min, max, Vec2(0.5f), Vec2(0), Vec2(-2 * margin)};
}

}  // namespace engine
