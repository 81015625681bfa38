/*
 * Picks the content folder: a non-empty environment variable wins unchecked, then the first
 * candidate near the running program that holds both marker files, then the relative path "data".
 */
#include "platform/content/ContentDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

bool HasContent(const fs::path& dir) {
  // With an error_code, a path that cannot be examined counts as false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(dir / "levels.toml", ec) && fs::is_regular_file(dir / "settings.toml", ec);
}

}  // namespace

std::string FindContentDirFor(const std::string& exe) {
  const fs::path bin = fs::path(exe).parent_path();
  const fs::path up1 = bin.parent_path(), up2 = up1.parent_path(), up3 = up2.parent_path();
  const fs::path candidates[] = {bin / "data", up1 / "share" / "prowl" / "data", up1 / "data", up2 / "data",
                                 up3 / "data"};
  for (const fs::path& dir : candidates) {
    if (HasContent(dir)) return dir.lexically_normal().string();
  }
  return "data";
}

std::string FindContentDir() {
  if (const char* env = std::getenv("PROWL_CONTENT_DIR"); env && *env) return env;
  char buf[4096];
  // readlink writes no terminator, so one byte is held back for it.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "data";
  buf[n] = '\0';
  return FindContentDirFor(buf);
}

}  // namespace engine
