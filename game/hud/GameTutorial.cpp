#include "game/hud/GameTutorial.h"

engine::Ref<GameTutorial> GameTutorial::Instance;
