/*
 * Add builds each cap hidden and records it; Update then polls the input every frame and touches a
 * cap only when its key or the keyboard's use has changed.
 */
#include "game/hud/KeyLabels.h"

#include "platform/input/Input.h"
#include "platform/input/KeyLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

void KeyLabels::Add(engine::UiBuilder& ui, engine::Entity& button, std::string action) {
  using engine::UiAnchor;
  using engine::UiLayout;
  engine::Image& cap =
      ui.AddPanel(button, "KeyLabel", UiLayout::At(UiAnchor::TopRight, {-6, 6}, {64, 28}), capColor);
  // Neither cap nor text takes raycasts, so a press on that corner still reaches the button
  // underneath.
  cap.SetRaycastTarget(false);
  engine::Text& text = ui.AddText(cap.entity(), "Text", UiLayout::Stretch(2, 0, 2, 0), "", 18,
                                  engine::TextAlign::MiddleCenter, textColor);
  text.SetBold(true);
  text.SetRaycastTarget(false);
  cap.entity().SetActive(false);
  entries_.push_back({std::move(action), &cap.entity(), &text, engine::KeyCode::None});
}

void KeyLabels::Update() {
  const bool visible = engine::Input::keyboardInUse();
  for (Entry& e : entries_) {
    engine::Entity* cap = e.cap.Get();
    if (!cap) continue;
    const engine::KeyCode key = visible ? engine::Input::ActionKey(e.action) : engine::KeyCode::None;
    if (visible != visible_ || key != e.shown) {
      if (engine::Text* t = e.text.Get(); t && key != e.shown) t->SetText(engine::KeyLabel(key));
      e.shown = key;
      // An action with no key bound gives None, and its cap stays hidden even while the keyboard
      // is in use.
      cap->SetActive(visible && key != engine::KeyCode::None);
    }
  }
  // Stored after the loop, because every entry has to compare against last frame's value.
  visible_ = visible;
}
