// ContentDir: where the game's content files (levels, animals, lions, settings, fonts)
// live: $PROWL_CONTENT_DIR when set; else a "data" folder next to the program, the
// share folder of the prefix it is installed under (<prefix>/share/prowl/data), or a
// "data" folder up to three folders above the program (a build tree and its test
// programs); else "data".
#pragma once

#include <string>

namespace engine {

std::string FindContentDir();

// The folder found for the program at `exe` (the environment is not consulted).
std::string FindContentDirFor(const std::string& exe);

}  // namespace engine
