// UiTree: walks the widgets of the active canvases in draw order (canvases by sort
// order; within one, parents before children, siblings in order), giving each entity
// its rect in window pixels. Drawing and hit testing share this one walk, so what is
// seen on top is what is hit.
#pragma once

#include <vector>

#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class Entity;

class UiTreeVisitor {
 public:
  virtual ~UiTreeVisitor() = default;
  // False skips the entity's subtree (Exit is then not called).
  virtual bool Enter(Entity& entity, Canvas& canvas, const UiRect& screenRect) = 0;
  virtual void Exit(Entity& /*entity*/) {}
};

class UiTree {
 public:
  // `canvases` from Canvas::CollectSorted.
  static void Walk(const std::vector<Canvas*>& canvases, UiTreeVisitor& visitor);

 private:
  static void WalkEntity(Entity& entity, Canvas& canvas, float scale, const UiRect& parentCanvasRect,
                         bool isRoot, UiTreeVisitor& visitor);
};

}  // namespace engine
