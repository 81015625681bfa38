/*
 * Turns anchors, pivot, position and size into rectangles by walking up the entity tree.
 * CanvasRectOf recurses to the nearest enabled canvas, or to the top of the tree, and resolves
 * each rect inside its parent's on the way back; ScreenRectOf scales the result to window pixels.
 * Nothing is cached here, so a change shows at the next call, but each call walks the chain again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"

namespace engine {

namespace {
// A node below no canvas is laid out on the default reference canvas.
UiRect DefaultCanvasRect() {
  const Vec2 size = UiScreen::ScreenToCanvas(
      {static_cast<float>(UiScreen::width()), static_cast<float>(UiScreen::height())});
  return {0, 0, size.x, size.y};
}

bool IsCanvasRoot(const Entity& e) {
  const Canvas* c = e.GetComponent<Canvas>();
  return c && c->enabled();
}
}  // namespace

void RectTransform::Apply(const UiLayout& l) {
  anchorMin_ = l.anchorMin;
  anchorMax_ = l.anchorMax;
  pivot_ = l.pivot;
  anchoredPosition_ = l.anchoredPosition;
  sizeDelta_ = l.sizeDelta;
}

UiLayout RectTransform::layout() const {
  return {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_};
}

UiRect RectTransform::Resolve(const UiRect& parent) const {
  const Vec2 pmin = parent.min(), psize = parent.size();
  const Vec2 amin = pmin + anchorMin_ * psize;
  const Vec2 amax = pmin + anchorMax_ * psize;
  // Parent 1280 wide at 0, both anchors and pivot at x = 1, anchoredPosition -20, sizeDelta 100:
  // the pivot lands at 1260 and the rect starts at 1160. With anchors 0 and 1, pivot 0.5, position
  // 0 and sizeDelta -40 it spans 20 to 1260.
  const Vec2 size = (amax - amin) + sizeDelta_;
  const Vec2 pivotPos = amin + (amax - amin) * pivot_ + anchoredPosition_;
  const Vec2 min = pivotPos - pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

UiRect RectTransform::CanvasRect() const { return CanvasRectOf(entity()); }
UiRect RectTransform::ScreenRect() const { return ScreenRectOf(entity()); }

Canvas* RectTransform::canvas() const { return CanvasOf(entity()); }

Canvas* RectTransform::CanvasOf(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->parent()) {
    if (Canvas* c = e->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

UiRect RectTransform::CanvasRectOf(const Entity& entity) {
  // Tested before the RectTransform, so one on the canvas entity is ignored; an entity whose
  // canvas is disabled is laid out like any other node.
  if (IsCanvasRoot(entity)) return entity.GetComponent<Canvas>()->canvasRect();
  const Entity* parent = entity.parent();
  const UiRect parentRect = parent ? CanvasRectOf(*parent) : DefaultCanvasRect();
  if (const RectTransform* rt = entity.GetComponent<RectTransform>()) return rt->Resolve(parentRect);
  return parentRect;
}

UiRect RectTransform::ScreenRectOf(const Entity& entity) {
  const UiRect r = CanvasRectOf(entity);
  const Canvas* c = CanvasOf(entity);
  const float s = c ? c->scaleFactor() : UiScreen::CanvasToScreen({1, 0}).x;
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

void RectTransform::Fields(FieldList& f) {
  f.Add("anchoredPosition.x", anchoredPosition_.x);
  f.Add("anchoredPosition.y", anchoredPosition_.y);
  f.Add("sizeDelta.x", sizeDelta_.x);
  f.Add("sizeDelta.y", sizeDelta_.y);
}

}  // namespace engine
