/*
 * Answers a widget's layout questions by passing its own entity to RectTransform on each call, so
 * no rect or canvas is cached here.
 */
#include "platform/ui/UiElement.h"

#include "platform/ui/RectTransform.h"

namespace engine {

UiRect UiElement::ScreenRect() const { return RectTransform::ScreenRectOf(entity()); }

RectTransform* UiElement::rectTransform() const { return entity().GetComponent<RectTransform>(); }

Canvas* UiElement::canvas() const { return RectTransform::CanvasOf(entity()); }

bool UiElement::HitTest(Vec2 p, const UiRect& rect) const { return rect.Contains(p); }

}  // namespace engine
