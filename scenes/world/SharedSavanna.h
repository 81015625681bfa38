// SharedSavanna: the generated savanna of a seed, made once and shared while any scene
// holds it. The world comes from fixed inputs and nothing changes it once made, so the
// menu and every level load of a run use one copy: a restart or the next level neither
// generates it again nor makes the renderer rebuild its ground. Safe from any thread
// (scene preparation runs on the loader's worker).
#pragma once

#include <cstdint>

#include "scenes/world/SavannaWorld.h"

namespace scenes {

// The world GenerateSavanna(seed, size) makes: the live one when a scene still holds it,
// else a fresh one.
SavannaWorld SharedSavanna(uint64_t seed, float size = 400.0f);

}  // namespace scenes
