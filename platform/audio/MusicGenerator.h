// MusicGenerator: composes the game's two music loops: a calm menu theme and a driving
// savanna theme for play. Each is written out as chords, a bass line, a melody and drum
// patterns into a score of one seamless loop.
#pragma once

#include <vector>

#include "platform/audio/MusicScore.h"

namespace engine {

class MusicGenerator {
 public:
  // About 30 s at 96 beats a minute, C major.
  static MusicScore MenuScore();
  // About 34 s at 112 beats a minute, D dorian, hand drums and flute.
  static MusicScore AdventureScore();
  // The loops rendered whole.
  static std::vector<float> MenuTheme();
  static std::vector<float> AdventureTheme();
};

}  // namespace engine
