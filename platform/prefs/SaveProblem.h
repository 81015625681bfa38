// SaveProblem: what the player is told when progress cannot be written, from the SQLite
// result and the state of the file and its folder.
#pragma once

#include <string>

namespace engine {

// True for the results that mean the file itself is damaged (as opposed to a file that
// is fine but cannot be written here and now).
bool IsDamage(int sqliteCode);

// A short sentence for the screen: what is wrong and what fixes it.
std::string DescribeSaveProblem(int sqliteCode, int systemErrno, const std::string& path);

}  // namespace engine
