// UiElement: the base of every widget component (images, texts, buttons, sliders,
// the joystick, the mini-map). A widget lives on an entity under a Canvas; its rect
// comes from the entity's RectTransform. Widgets draw in hierarchy order (children over
// parents, later siblings over earlier ones) and the topmost pointer-blocking widget
// under a pointer is hit; the press goes to the nearest widget on that entity or its
// parents that handles pointers, if it accepts them now (interactable).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class RectTransform;

class UiElement : public Component {
 public:
  // The entity's rect in window pixels (the whole canvas when it has no RectTransform).
  UiRect ScreenRect() const;
  RectTransform* rectTransform() const;
  // The root canvas this widget is drawn on, or null when not under one.
  Canvas* canvas() const;

  // Whether this widget stops pointers from reaching what lies below it.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Hit test in window pixels against the widget's screen rect; the whole rect by
  // default (round widgets override it).
  virtual bool HitTest(Vec2 screenPoint, const UiRect& screenRect) const;

  virtual void Draw(UiDrawContext& /*ctx*/, const UiRect& /*screenRect*/) {}
  // Multiplied into the draw tint of this entity and its subtree.
  virtual Color SubtreeTint() const { return Color::White(); }

  // Pointer handling. A widget that handles pointers receives Down, then Drag while
  // the pointer moves, then Up (releasedOver: the pointer is still over it). Up also
  // comes, with releasedOver false, when the widget is disabled while held.
  virtual bool HandlesPointer() const { return false; }
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerDown(const PointerEventData&) {}
  // A press on a widget that handles pointers but is switched off (greyed) right now.
  virtual void OnRefusedPress() {}
  virtual void OnPointerDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&, bool /*releasedOver*/) {}

 protected:
  bool raycastTarget_ = true;
};

}  // namespace engine
