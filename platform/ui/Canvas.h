// Canvas: the root of an interface tree. Its subtree is laid out against a reference
// resolution (1280x720 landscape unless set) scaled to the window: the scale blends
// fitting the width (match 0) and fitting the height (match 1, the default, so a wider
// phone gets a wider canvas of the same height). Canvases draw in sortOrder (higher on
// top), equal orders in creation order. A Canvas below another canvas starts a tree of
// its own with its own sort order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(int sortOrder) : sortOrder_(sortOrder) {}

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r) { reference_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }

  // Window pixels per canvas unit for the current window.
  float scaleFactor() const;
  // The canvas size in canvas units (e.g. 1600x720 on a 2400x1080 window).
  Vec2 size() const;
  UiRect canvasRect() const { return {0, 0, size().x, size().y}; }
  Vec2 CanvasToScreen(Vec2 p) const { return p * scaleFactor(); }
  Vec2 ScreenToCanvas(Vec2 p) const { return p / scaleFactor(); }

  // Every enabled canvas active in the hierarchy, by sortOrder then creation order.
  static void CollectSorted(std::vector<Canvas*>& out);

  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  int sortOrder_ = 0;
  Vec2 reference_{1280.0f, 720.0f};
  float match_ = 1.0f;
};

}  // namespace engine
