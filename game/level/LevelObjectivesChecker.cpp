#include "game/level/LevelObjectivesChecker.h"

engine::Ref<LevelObjectivesChecker> LevelObjectivesChecker::Instance;
