// DefaultSounds: the registry's records as the game ships them: the thirteen names
// callers use, each with its synthesised clip, mixer group, volume and loop flag.
// Scene builders fill AudioManager::sounds from this.
#pragma once

#include <vector>

#include "game/audio/Sound.h"

class DefaultSounds {
 public:
  static std::vector<Sound> Make();
};
