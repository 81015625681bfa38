#include "game/hud/ActionButtonKeys.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

void ActionButtonKeys::BindDefaultActions() {
  using engine::GamepadButton;
  using engine::Input;
  using engine::KeyCode;
  // Cleared first so loading the scene again does not bind twice. The movement keys
  // (WASD, arrows, Q and E for a step sideways, Shift for a run) stay free; "Jump",
  // "Fire1", "Fire2" and "Pause" are the defaults.
  const struct {
    const char* action;
    KeyCode key;
    GamepadButton pad;
  } kBindings[] = {
      {"Claw", KeyCode::J, GamepadButton::X},
      {"Breath", KeyCode::K, GamepadButton::B},
      {"Fly", KeyCode::F, GamepadButton::Y},
      {"Eat", KeyCode::G, GamepadButton::RightShoulder},
      {"Drink", KeyCode::R, GamepadButton::LeftShoulder},
      // Held rather than pressed: the sense view reads it itself.
      {"Sense", KeyCode::Tab, GamepadButton::LeftStick},
  };
  for (const auto& b : kBindings) {
    Input::ClearActionBindings(b.action);
    Input::BindAction(b.action, b.key);
    Input::BindAction(b.action, b.pad);
  }
}

namespace {

bool IsUnder(const engine::Entity& e, const engine::Entity& ancestor) {
  for (const engine::Entity* p = &e; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace

void ActionButtonKeys::Update() {
  const engine::Entity* open = nullptr;
  for (const auto& p : panels) {
    if (const engine::Entity* e = p.Get(); e && e->activeInHierarchy()) open = e;
  }
  // Indexed: a click may load another scene or change the buttons.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!engine::Input::GetActionDown(entries[i].action)) continue;
    engine::Button* b = entries[i].button.Get();
    if (!b || !b->isActiveAndEnabled() || !b->interactable()) continue;
    if (open && !IsUnder(b->entity(), *open)) continue;
    b->Click();
    // One press answers once: pause must not also resume in the same frame.
    const std::string& action = entries[i].action;
    while (i + 1 < entries.size() && entries[i + 1].action == action) ++i;
  }
}
