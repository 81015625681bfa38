// Reading a whole text file (content, settings, scripts) in one call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

// The bytes of a regular file no bigger than maxBytes; otherwise nothing, with the
// reason in why (a directory, a device or a pipe is never read: it may never end).
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& why);

}  // namespace engine
