// UiBuilder: one call per widget for scene code. Each call creates a named entity under
// `parent` with a RectTransform placed by a UiLayout and the widget's components, and
// returns the main component (its entity is `.entity()`).
//
//   UiBuilder ui(scene);
//   Canvas& hud = ui.AddCanvas("HUD", 10);
//   Button& pause = ui.AddIconButton(hud.entity(), "PauseButton",
//                                    UiLayout::Inset(UiAnchor::TopRight, 20, 20, {90, 90}), "pause");
//   pause.onClick.AddListener([] { ... });
//   Image& panel = ui.AddPanel(hud.entity(), "PausePanel", UiLayout::Center({600, 400}));
//   Text& title = ui.AddText(panel.entity(), "Title", UiLayout::TopStrip(80), "Paused", 48);
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwipeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/VirtualJoystick.h"

namespace engine {

class Scene;

class UiBuilder {
 public:
  explicit UiBuilder(Scene& scene) : scene_(scene) {}

  // A root canvas (or one under `parent`) laid out against 1280x720.
  Canvas& AddCanvas(std::string name, int sortOrder = 0, Entity* parent = nullptr);
  // An empty node: groups widgets that are shown and hidden together.
  RectTransform& AddGroup(Entity& parent, std::string name, const UiLayout& layout = UiLayout::Stretch());
  // A rounded panel ("panel" sprite) in a colour; sprite "" for a plain rectangle.
  Image& AddPanel(Entity& parent, std::string name, const UiLayout& layout,
                  Color color = Color::Hex(0x1E2430E6), std::string_view sprite = "panel");
  Image& AddImage(Entity& parent, std::string name, const UiLayout& layout, std::string_view sprite,
                  Color color = Color::White());
  // A Filled image (radial by default, for cool-down overlays) that blocks no pointers.
  Image& AddFillImage(Entity& parent, std::string name, const UiLayout& layout, std::string_view sprite,
                      Color color = Color::Hex(0x000000A0), FillMethod method = FillMethod::Radial360,
                      FillOrigin origin = FillOrigin::Top);
  Text& AddText(Entity& parent, std::string name, const UiLayout& layout, std::string_view text,
                float fontSize = 28.0f, TextAlign align = TextAlign::MiddleCenter,
                Color color = Color::White());
  // A rounded button with a label (a child "Text").
  Button& AddButton(Entity& parent, std::string name, const UiLayout& layout, std::string_view label,
                    std::function<void()> onClick = {}, Color color = Color::Hex(0xF2B33DFF),
                    float fontSize = 30.0f);
  // A button showing a picture, e.g. the round "ability_claw" or an icon like "pause".
  Button& AddIconButton(Entity& parent, std::string name, const UiLayout& layout, std::string_view sprite,
                        std::function<void()> onClick = {}, Color color = Color::White());
  Slider& AddSlider(Entity& parent, std::string name, const UiLayout& layout, float minValue, float maxValue,
                    float value, std::function<void(float)> onValueChanged = {});
  InputField& AddInputField(Entity& parent, std::string name, const UiLayout& layout,
                            std::string_view placeholder = "", int characterLimit = 0);
  VirtualJoystick& AddJoystick(Entity& parent, std::string name = "JoyStick",
                               const UiLayout& layout = UiLayout::Region({0, 0.35f}, {0.4f, 1}));
  SwipeArea& AddSwipeArea(Entity& parent, std::string name = "SwipeArea",
                          const UiLayout& layout = UiLayout::Region({0.4f, 0}, {1, 1}));

  // A child entity with a RectTransform and nothing else.
  Entity& AddNode(Entity& parent, std::string name, const UiLayout& layout);
  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace engine
