// CommandLine: the prowl command line. Errors are one clear line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool noRender = false;
  std::string script;
  std::string dataDir;
  int scene = -1;
  std::optional<int> level, lion, mode;
  long frames = -1;
  std::string screenshot;
  std::string timings;
  std::string record;
  uint64_t seed = 1;
  bool seedGiven = false;
  bool adsOff = false;
  bool autoplay = false;
  bool help = false;
};

// Parses argv; on error returns false with a one-line message in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();

// What the loaded content offers the carried values of --scene, --level, --lion, --mode.
struct ContentRange {
  int lions = 0;
  int levels = 0;
  bool (*sceneExists)(int buildIndex) = nullptr;
};
// Empty when the options fit the content, else one line saying what does not.
std::string CheckOptionsAgainstContent(const Options& o, const ContentRange& content);

}  // namespace app
