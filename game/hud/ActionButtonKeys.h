// ActionButtonKeys: lets a keyboard or gamepad press the on-screen buttons. Each entry
// names an input action; when the action goes down this frame the button is clicked
// exactly as a finger would, so only a live, interactable button answers and its
// cool-down starts as usual. While one of `panels` shows, only the controls on it
// answer, as only they can be touched through its backdrop.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

class ActionButtonKeys : public engine::Component {
 public:
  struct Entry {
    std::string action;
    engine::Ref<engine::Button> button;
  };
  // Tried in order; one action may serve several buttons (pause or resume, whichever
  // is showing).
  std::vector<Entry> entries;
  std::vector<engine::Ref<engine::Entity>> panels;

  // Adds the level's own actions to the input bindings (once per run).
  static void BindDefaultActions();

  void Update() override;
};
