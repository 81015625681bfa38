#include "game/level/GameManager.h"

engine::Ref<GameManager> GameManager::instance;
int GameManager::EnemyKilled = 0;
