// MainMenu: the menu scene's manager (panels, level select, lion carousel, loading).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MainMenu : public engine::Component {
 public:
  static engine::Ref<MainMenu> instance;  // newer copy overwrites
  static int levelNumber;                 // the level being played, from 1
  static int selectedPlayer;              // the chosen lion, from 0
};
