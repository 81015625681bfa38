// AutoplaySession: hands the controls to the autoplayer for as long as it lives (the
// bot joins the frame loop as an input source and a system) and watches the level's
// score until it is over. `--autoplay` keeps one for the whole run; the script command
// `autoplay` keeps one for its stretch of the script.
#pragma once

#include <memory>

#include "game/autoplay/AutoplayOutcome.h"

namespace autoplay {

class AutoPlayer;

class AutoplaySession {
 public:
  AutoplaySession();
  ~AutoplaySession();
  AutoplaySession(const AutoplaySession&) = delete;
  AutoplaySession& operator=(const AutoplaySession&) = delete;

  // Reads the score after a frame; true once the level (or free roam) is over.
  bool Over();
  const AutoplayOutcome& outcome() const { return outcome_; }
  const AutoPlayer& player() const { return *player_; }

 private:
  std::unique_ptr<AutoPlayer> player_;
  AutoplayOutcome outcome_;
};

}  // namespace autoplay
