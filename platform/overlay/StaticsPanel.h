// StaticsPanel: the overlay window listing the game's carried static values
// ("Class.member") from the StaticRegistry, editable like component fields.
#pragma once

#include <string>

#include "platform/overlay/FieldEditor.h"

namespace engine {

class StaticsPanel {
 public:
  void Draw(float screenWidth);

 private:
  FieldEditor editor_;
  std::string filter_;
};

}  // namespace engine
