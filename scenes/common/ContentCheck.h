// ContentCheck: every content file of a content folder read and checked at once, at
// start-up, before any scene is built: the first problem as one line
// "file:line: field: problem", or empty when all of it is sound.
#pragma once

#include <string>

namespace scenes {

std::string CheckContent(const std::string& dir);

}  // namespace scenes
