// Reading a whole text file (content, settings, scripts) in one call.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
