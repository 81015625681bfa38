// GameBindings: the scenario commands that reach game components (the lion, health,
// widgets, sounds, adverts).
#pragma once

#include "app/ScriptBindings.h"

namespace app {

void BindGame(ScriptBindings& bindings);

}  // namespace app
