#include "game/frontend/MainMenu.h"

engine::Ref<MainMenu> MainMenu::instance;
int MainMenu::levelNumber = 0;
int MainMenu::selectedPlayer = 0;
