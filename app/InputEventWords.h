// InputEventWords: an engine input event as the words of a scenario `input` line and
// back, so a recorded session replays through the same path the devices feed:
//   input key down|repeat|up KEY        input text "TEXT"
//   input pointer down|move|up ID X Y [BUTTON]   (ID 0 the mouse, 1.. fingers)
//   input wheel NOTCHES                 input resized W H
//   input pad added|removed PAD         input pad axis PAD AXIS VALUE
//   input pad down|up PAD BUTTON        input focus gained|lost
//   input minimized                     input restored
#pragma once

#include <string>

#include "app/ScriptArgs.h"
#include "platform/input/InputEvent.h"

namespace app {

// The words after `input`; empty for an event a replay has no use for (quit, none).
std::string InputEventWords(const engine::InputEvent& e);
// Checks the words of an `input` line (without the keyword).
bool CheckInputEventWords(ArgCheck& c);
// Builds the event of a checked `input` line.
engine::InputEvent ParseInputEventWords(const ScriptArgs& a);

}  // namespace app
