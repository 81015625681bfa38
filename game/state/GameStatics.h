// The game's carried statics, registered by name for scripts and the overlay.
#pragma once

namespace game {

// Registers every carried static once (idempotent).
void RegisterGameStatics();
// Puts every carried static and singleton slot back to its start-of-run value.
void ResetGameStatics();

}  // namespace game
