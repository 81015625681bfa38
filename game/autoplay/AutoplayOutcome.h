// AutoplayOutcome: how the level the autoplayer plays stands, as the game keeps score
// (the countdown, the rating thresholds, the end panels). The bot never reads this; it
// is what `--autoplay` and the script command report when the level is over.
#pragma once

#include <string>

namespace autoplay {

struct AutoplayOutcome {
  enum class State { Playing, Won, Lost, FreeRoamOver };
  State state = State::Playing;
  bool freeRoam = false;
  int level = 0;
  float secondsLeft = 0.0f;
  int stars = 0;  // 0 when lost
  int kills = 0;

  bool over() const { return state != State::Playing; }
  // "autoplay: level L won|lost with T s left, S stars", or free roam's tally.
  std::string Line() const;
};

AutoplayOutcome ReadOutcome();

// The rating the game gives a completion with `secondsLeft` to spare.
int StarsFor(float secondsLeft, float threeStars, float twoStars);

}  // namespace autoplay
