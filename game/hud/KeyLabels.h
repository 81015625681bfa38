// KeyLabels: a small key cap on each on-screen action button, naming the key that
// presses it ("J", "Space", "Esc"), read from the current bindings. The caps show
// while a keyboard is in use and hide again once a finger touches the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Color.h"

namespace engine {
class Text;
class UiBuilder;
}  // namespace engine

class KeyLabels : public engine::Component {
 public:
  // Puts a cap named "KeyLabel" on `button`'s top right corner for `action`.
  void Add(engine::UiBuilder& ui, engine::Entity& button, std::string action);

  engine::Color capColor;   // the cap's back
  engine::Color textColor;  // its key name

  void Update() override;

 private:
  struct Entry {
    std::string action;
    engine::Ref<engine::Entity> cap;
    engine::Ref<engine::Text> text;
    engine::KeyCode shown = engine::KeyCode::None;
  };
  std::vector<Entry> entries_;
  bool visible_ = false;
};
