#include "game/lion/BlendTreeController.h"

engine::Ref<BlendTreeController> BlendTreeController::Instance;
int BlendTreeController::CurrentLionDamage = 0;
