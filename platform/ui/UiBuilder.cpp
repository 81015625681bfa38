/*
 * Creates widget entities in a scene and wires up their components. Apart from AddCanvas, the
 * calls go through AddNode, which attaches the RectTransform before the widget's own components
 * are added to the same entity. The builder holds just a reference to the scene and remembers no
 * widgets, so the scene must outlive it.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/Sprites.h"

namespace engine {

// Bypasses AddNode because parent may be null and a canvas gets no RectTransform here.
Canvas& UiBuilder::AddCanvas(std::string name, int sortOrder, Entity* parent) {
  Entity& e = scene_.CreateEntity(std::move(name), parent);
  return e.AddComponent<Canvas>(sortOrder);
}

Entity& UiBuilder::AddNode(Entity& parent, std::string name, const UiLayout& layout) {
  Entity& e = scene_.CreateEntity(std::move(name), &parent);
  e.AddComponent<RectTransform>(layout);
  return e;
}

RectTransform& UiBuilder::AddGroup(Entity& parent, std::string name, const UiLayout& layout) {
  // The dereference relies on AddNode having just added the RectTransform.
  return *AddNode(parent, std::move(name), layout).GetComponent<RectTransform>();
}

Image& UiBuilder::AddPanel(Entity& parent, std::string name, const UiLayout& layout, Color color,
                           std::string_view sprite) {
  return AddNode(parent, std::move(name), layout).AddComponent<Image>(color, Sprites::Get(sprite));
}

Image& UiBuilder::AddImage(Entity& parent, std::string name, const UiLayout& layout, std::string_view sprite,
                           Color color) {
  Image& img = AddNode(parent, std::move(name), layout).AddComponent<Image>(color, Sprites::Get(sprite));
  // Proportions are kept only when a sprite is named; with an empty name the image is free to fill
  // its rect.
  img.SetPreserveAspect(!sprite.empty());
  return img;
}

Image& UiBuilder::AddFillImage(Entity& parent, std::string name, const UiLayout& layout,
                               std::string_view sprite, Color color, FillMethod method, FillOrigin origin) {
  Image& img = AddNode(parent, std::move(name), layout).AddComponent<Image>(color, Sprites::Get(sprite));
  img.SetFill(method, origin);
  // Lets presses reach a widget underneath, such as the button a cool-down overlay covers.
  img.SetRaycastTarget(false);
  return img;
}

Text& UiBuilder::AddText(Entity& parent, std::string name, const UiLayout& layout, std::string_view text,
                         float fontSize, TextAlign align, Color color) {
  return AddNode(parent, std::move(name), layout).AddComponent<Text>(text, fontSize, align, color);
}

Button& UiBuilder::AddButton(Entity& parent, std::string name, const UiLayout& layout, std::string_view label,
                             std::function<void()> onClick, Color color, float fontSize) {
  Entity& e = AddNode(parent, std::move(name), layout);
  // The Image gives the button a surface to hit. A press goes to the nearest pointer-handling
  // widget on the hit entity or its parents, so hits on the Image or on the child label both
  // arrive at the Button.
  e.AddComponent<Image>(color, Sprites::Get("button"));
  Button& b = e.AddComponent<Button>();
  // An empty function is left out, so listenerCount counts real callbacks only.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  // With an empty label no child entity is made, so code looking for "Text" must allow for its
  // absence.
  if (!label.empty()) {
    Text& t = AddText(e, "Text", UiLayout::Stretch(10, 4, 10, 4), label, fontSize, TextAlign::MiddleCenter,
                      Color::White());
    t.SetBold(true);
    t.SetShadow(true);
  }
  return b;
}

Button& UiBuilder::AddIconButton(Entity& parent, std::string name, const UiLayout& layout,
                                 std::string_view sprite, std::function<void()> onClick, Color color) {
  Entity& e = AddNode(parent, std::move(name), layout);
  Image& img = e.AddComponent<Image>(color, Sprites::Get(sprite));
  // The picture itself is the button face, so it keeps its proportions whatever the shape of the
  // layout rect.
  img.SetPreserveAspect(true);
  Button& b = e.AddComponent<Button>();
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

Slider& UiBuilder::AddSlider(Entity& parent, std::string name, const UiLayout& layout, float minValue,
                             float maxValue, float value, std::function<void(float)> onValueChanged) {
  Slider& s = AddNode(parent, std::move(name), layout).AddComponent<Slider>(minValue, maxValue, value);
  // Bound after the slider has been constructed with its starting value, so the callback does not
  // hear about that value. Callers must apply it themselves.
  if (onValueChanged) s.onValueChanged.AddListener(std::move(onValueChanged));
  return s;
}

InputField& UiBuilder::AddInputField(Entity& parent, std::string name, const UiLayout& layout,
                                     std::string_view placeholder, int characterLimit) {
  Entity& e = AddNode(parent, std::move(name), layout);
  // The background sits on the field's own entity, so a hit on it finds the InputField there.
  e.AddComponent<Image>(Color::White(), Sprites::Get("panel"));
  InputField& f = e.AddComponent<InputField>();
  f.SetPlaceholder(placeholder);
  f.SetCharacterLimit(characterLimit);
  return f;
}

// The default regions of the joystick and the swipe area meet at 0.4 across the parent. Changing
// one edge alone leaves a gap or an overlap.
VirtualJoystick& UiBuilder::AddJoystick(Entity& parent, std::string name, const UiLayout& layout) {
  return AddNode(parent, std::move(name), layout).AddComponent<VirtualJoystick>();
}

SwipeArea& UiBuilder::AddSwipeArea(Entity& parent, std::string name, const UiLayout& layout) {
  return AddNode(parent, std::move(name), layout).AddComponent<SwipeArea>();
}

}  // namespace engine
