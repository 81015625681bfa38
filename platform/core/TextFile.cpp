/*
 * Loads whole files as raw bytes, without newline translation; failure comes back as an empty
 * optional, with a reason from the size-limited reader.
 */
#include "platform/core/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return why = "no such file", std::nullopt;
  // Tested before opening, because opening a pipe can itself block.
  if (!fs::is_regular_file(st)) return why = "not a regular file", std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return why = "cannot be read", std::nullopt;
  // Read at most one byte past the limit: the size on disk may change under us.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Hitting the end early sets eof and fail, which is the normal case here; bad alone means a read
  // error.
  if (in.bad()) return why = "cannot be read", std::nullopt;
  const size_t got = static_cast<size_t>(in.gcount());
  // With maxBytes 10, a count of 11 is too large and 10 passes.
  if (got > maxBytes) return why = "larger than " + std::to_string(maxBytes) + " bytes", std::nullopt;
  text.resize(got);
  return text;
}

}  // namespace engine
