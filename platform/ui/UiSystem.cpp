/*
 * Rebuilds the draw list by collecting the sorted canvases and sending a visitor through their
 * entity trees. The visitor keeps a stack of tints, one per level, so each entity multiplies its
 * own tint onto its parent's before drawing. The current system is held in a slot of the
 * EngineContext, filled on construction.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {
struct CurrentUiSystem {
  UiSystem* value = nullptr;
};
UiSystem*& CurrentSlot() { return EngineContext::Current().Get<CurrentUiSystem>().value; }

// Draws each entity's widgets with the tint of its ancestors (a greyed-out button
// greys its label and icon too).
class DrawVisitor : public UiTreeVisitor {
 public:
  explicit DrawVisitor(UiDrawList& list) : list_(list) {}

  bool Enter(Entity& entity, Canvas& canvas, const UiRect& rect) override {
    // Refusing here leaves depth_ untouched, which matches the walk: it calls Exit only after
    // Enter returned true. Entities with 64 ancestors in the walk are not drawn, nor are their
    // children.
    if (depth_ >= kMaxDepth) return false;
    Color tint = depth_ > 0 ? tints_[depth_ - 1] : Color::White();
    // All tints are combined before anything draws, so a tinting component also affects widgets
    // listed before it on the same entity.
    for (const auto& c : entity.components()) {
      auto* el = dynamic_cast<UiElement*>(c.get());
      if (el && el->isActiveAndEnabled()) tint = tint * el->SubtreeTint();
    }
    tints_[depth_++] = tint;
    // The walk finishes one canvas before the next, so the scale is fetched only when the canvas
    // changes.
    if (&canvas != canvas_) {
      canvas_ = &canvas;
      scale_ = canvas.scaleFactor();
    }
    UiDrawContext ctx{list_, canvas, scale_, tint};
    for (const auto& c : entity.components()) {
      auto* el = dynamic_cast<UiElement*>(c.get());
      if (el && el->isActiveAndEnabled()) el->Draw(ctx, rect);
    }
    return true;
  }
  void Exit(Entity&) override { --depth_; }

 private:
  static constexpr int kMaxDepth = 64;
  UiDrawList& list_;
  Color tints_[kMaxDepth];
  const Canvas* canvas_ = nullptr;
  float scale_ = 1.0f;
  int depth_ = 0;
};
}  // namespace

UiSystem::UiSystem() { CurrentSlot() = this; }

UiSystem::~UiSystem() {
  // A system created later may have taken the slot, and destroying this one must not clear that
  // entry.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

UiSystem* UiSystem::Current() { return CurrentSlot(); }

void UiSystem::SetScreenSize(int width, int height) { UiScreen::SetSize(width, height); }

void UiSystem::Build() {
  list_.Begin(UiScreen::width(), UiScreen::height());
  Canvas::CollectSorted(canvases_);
  DrawVisitor visitor(list_);
  UiTree::Walk(canvases_, visitor);
}

}  // namespace engine
