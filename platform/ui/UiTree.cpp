/*
 * Walks each canvas depth first, calling Enter before an entity's children and Exit after them.
 * Rects are resolved from parent to child in canvas units and scaled to pixels only for the
 * visitor. An inactive entity ends its branch.
 */
#include "platform/ui/UiTree.h"

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void UiTree::Walk(const std::vector<Canvas*>& canvases, UiTreeVisitor& visitor) {
  for (Canvas* c : canvases) WalkEntity(c->entity(), *c, c->scaleFactor(), c->canvasRect(), true, visitor);
}

void UiTree::WalkEntity(Entity& entity, Canvas& canvas, float s, const UiRect& parentRect, bool isRoot,
                        UiTreeVisitor& visitor) {
  if (!entity.activeInHierarchy()) return;
  UiRect rect = parentRect;
  // The root carries the canvas being walked, so the nested-canvas test would reject it.
  if (!isRoot) {
    // A nested canvas is a tree of its own, drawn in its own sort order.
    if (const Canvas* nested = entity.GetComponent<Canvas>(); nested && nested->enabled()) return;
    // An entity without a RectTransform passes its parent's rect on unchanged.
    if (const RectTransform* rt = entity.GetComponent<RectTransform>()) rect = rt->Resolve(parentRect);
  }
  if (!visitor.Enter(entity, canvas, {rect.x * s, rect.y * s, rect.w * s, rect.h * s})) return;
  const int n = entity.childCount();
  for (int i = 0; i < n; ++i) {
    if (Entity* child = entity.GetChild(i)) WalkEntity(*child, canvas, s, rect, false, visitor);
  }
  visitor.Exit(entity);
}

}  // namespace engine
