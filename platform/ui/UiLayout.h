// UiLayout: a RectTransform's placement in one value, so scene code lays out a widget
// in one line. Canvas units (the 1280x720 reference), y down.
//
//   UiLayout::Inset(UiAnchor::BottomRight, 40, 30, {120, 120})  // 40 from the right edge,
//                                                                // 30 from the bottom
//   UiLayout::Center({600, 400})                                  // centred panel
//   UiLayout::Stretch()                                           // fill the parent
//   UiLayout::Stretch(10, 10, 10, 10)                             // fill with margins
#pragma once

#include "platform/core/Math.h"

namespace engine {

enum class UiAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct UiLayout {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f};

  // The anchor point of the parent as a fraction (TopLeft = (0,0), BottomRight = (1,1)).
  static Vec2 AnchorPoint(UiAnchor anchor);

  // Anchored at a point of the parent, pivot at the same point of the widget, moved by
  // `offset` (x right, y down).
  static UiLayout At(UiAnchor anchor, Vec2 offset, Vec2 size);
  // Anchored at a point of the parent, kept `marginX`/`marginY` inside its edges
  // (positive margins always point inwards, whatever the corner).
  static UiLayout Inset(UiAnchor anchor, float marginX, float marginY, Vec2 size);
  static UiLayout Center(Vec2 size, Vec2 offset = Vec2(0.0f));
  // Fills the parent, less margins.
  static UiLayout Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // A full-width strip along the top or bottom edge, or full-height along the left or right.
  static UiLayout TopStrip(float height, float margin = 0);
  static UiLayout BottomStrip(float height, float margin = 0);
  static UiLayout LeftStrip(float width, float margin = 0);
  static UiLayout RightStrip(float width, float margin = 0);
  // A fractional region of the parent: (0,0)-(1,1) is the whole parent.
  static UiLayout Region(Vec2 min, Vec2 max, float margin = 0);
};

}  // namespace engine
