// RecordedBindings: wraps the script bindings that act as a player's inputs (axes,
// button presses, sliders, typing, how an advert ends) so each use is also written to
// the session recording as the line that repeats it.
#pragma once

#include "app/ScriptBindings.h"
#include "app/SessionRecorder.h"

namespace app {

void RecordScriptInputs(ScriptBindings& bindings, SessionRecorder& recorder);

}  // namespace app
