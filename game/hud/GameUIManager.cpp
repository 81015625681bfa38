#include "game/hud/GameUIManager.h"

engine::Ref<GameUIManager> GameUIManager::Instance;
