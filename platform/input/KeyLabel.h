// KeyLabel: a short name of a key for the player to read ("J", "Space", "Left Ctrl").
#pragma once

#include "platform/input/KeyCode.h"

namespace engine {

// Empty for KeyCode::None.
const char* KeyLabel(KeyCode key);

}  // namespace engine
