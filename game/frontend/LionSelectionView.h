// LionSelectionView: the parts of the lion selection panel that follow the lion on
// display: its name, the "selected" mark where the select button was, and the way on to
// the mode selection, which stays locked while the lion on display is not owned (so a
// lion cannot be taken into play before it is bought). Ownership is read from the lock
// badge, which the menu switches on exactly for lions not owned.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LionSelectionView : public engine::Component {
 public:
  std::vector<std::string> lionNames;  // by carousel index
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Button> Proceed;
  engine::Ref<engine::Entity> Chosen;
  // The select button's label: it says whether the lion on display is the one chosen.
  engine::Ref<engine::Text> SelectLabel;

  // Brings the display up to date with the lion on display; the panel's controls call
  // it right after moving the carousel, buying or selecting, and it runs every frame.
  void Refresh();
  void LateUpdate() override { Refresh(); }
};
