// prowl: the game. See README.md for the command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

// An empty variable counts as unset. A named SDL driver settles the answer without looking for X11
// or Wayland.
static bool HaveDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;  // the user chose a driver (offscreen, x11, ...)
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  // A script implies headless unless rendering is off altogether. This comes before the display
  // test so that scripted runs pass it.
  if (!options.script.empty() && !options.noRender) options.headless = true;
  if (!options.headless && !options.noRender && !HaveDisplay()) {
    std::fprintf(stderr,
                 "prowl: no display found; run with --headless (or --no-render) on a machine without one\n");
    return 1;
  }
  if (options.headless) {
    // The final 0 keeps a value the user already set. SDL reads these when it starts its
    // subsystems, so they are set before the game is built.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  app::App game(std::move(options));
  return game.Run();
}
