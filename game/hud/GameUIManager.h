// GameUIManager: the level scene's interface manager (HUD, pause, end screens).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameUIManager : public engine::Component {
 public:
  static engine::Ref<GameUIManager> Instance;  // the first live copy keeps it
};
