#include "game/level/TimeManager.h"

float TimeManager::TotalTime = 0.0f;
bool TimeManager::IstimeStart = false;
float TimeManager::RemainingTime = 0.0f;
