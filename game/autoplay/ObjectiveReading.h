// ObjectiveReading: what the start panel's objective asks, as a player reads it: how
// many animals to kill and which kind must be among them ("Kill 3 animals, one of them
// a Gazelle, ..."). Texts that ask no kills read as zero kills.
#pragma once

#include <string>
#include <string_view>

namespace autoplay {

struct Objective {
  int kills = 0;
  std::string kind;  // empty when any animal will do
};

Objective ReadObjective(std::string_view text);

}  // namespace autoplay
