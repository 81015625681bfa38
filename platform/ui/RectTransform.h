// RectTransform: a widget's rectangle, relative to its parent's rectangle (or to the
// canvas). Anchors are fractions of the parent (0,0 top-left, 1,1 bottom-right); where
// anchorMin == anchorMax the widget has a fixed size (sizeDelta), otherwise it stretches
// with the parent and sizeDelta is added to the stretched size. anchoredPosition moves
// the pivot from its anchor reference point. Canvas units, y down.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  RectTransform() = default;
  explicit RectTransform(const UiLayout& layout) { Apply(layout); }

  void Apply(const UiLayout& layout);
  UiLayout layout() const;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(Vec2 p) { pivot_ = p; }
  void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // The rect this places inside a parent rect (same units as the parent).
  UiRect Resolve(const UiRect& parent) const;

  // The rect in canvas units of its canvas, and in window pixels.
  UiRect CanvasRect() const;
  UiRect ScreenRect() const;
  // The root canvas above (or on) this entity; null when there is none.
  Canvas* canvas() const;

  void Fields(FieldList& f) override;

  // Layout of any entity: its RectTransform, or the whole parent when it has none;
  // the canvas's own rect for the canvas entity.
  static UiRect CanvasRectOf(const Entity& entity);
  static UiRect ScreenRectOf(const Entity& entity);
  static Canvas* CanvasOf(const Entity& entity);

 private:
  Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f}, sizeDelta_{100.0f};
};

}  // namespace engine
