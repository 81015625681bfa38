#include "game/animals/EnemyAI.h"

int EnemyAI::CurrentPlayerDamage = 0;
bool EnemyAI::Dead = false;
