/*
 * Turns the argument list into Options and refuses bad input with one line of text, in two stages.
 * ParseCommandLine goes through the arguments once from left to right, checks each value against
 * fixed bounds, and then checks which options may stand together. CheckOptionsAgainstContent
 * compares the scene, level, lion and mode with what the game really has, so it has to wait until
 * the content is loaded and the scenes are registered. Neither function prints; the caller decides
 * where the message goes.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

// The whole string has to be a number: "12x" stops before the x, so ptr is not end and the result
// is false. An empty string, leading spaces and a plus sign are refused by from_chars itself.
static bool ToLong(const std::string& s, long& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Writes into the options as it goes, so after an error the earlier arguments are already stored.
// An option given twice keeps its last value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--script --headless" names a file called
    // --headless. Moving i forward keeps the loop from reading the value as an option, while the
    // reference a still names the option for error messages.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "prowl: " + a + " needs a value (see --help)";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Both bounds are inclusive. The output may already hold the refused number when this returns
    // false, so use it only after success.
    auto number = [&](long& out, long lo, long hi) {
      std::string v;
      if (!value(v)) return false;
      if (!ToLong(v, out) || out < lo || out > hi) {
        error = "prowl: " + a + " expects a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + ", got '" + v + "'";
        return false;
      }
      return true;
    };
    long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--no-render") {
      o.noRender = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--scene") {
      if (!number(n, 0, 2)) return false;
      o.scene = static_cast<int>(n);
    } else if (a == "--level") {
      if (!number(n, 1, 20)) return false;
      o.level = static_cast<int>(n);
    } else if (a == "--lion") {
      // A coarse limit, since the number of lions is not known yet. With 5 lions, --lion 7 passes
      // here and is refused by the content check.
      if (!number(n, 0, 99)) return false;
      o.lion = static_cast<int>(n);
    } else if (a == "--mode") {
      if (!number(n, 0, 1)) return false;
      o.mode = static_cast<int>(n);
    } else if (a == "--frames") {
      if (!number(n, 0, 100000000)) return false;
      o.frames = n;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--timings") {
      if (!value(o.timings)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--seed") {
      if (!number(n, 0, 2147483647)) return false;
      o.seed = static_cast<uint64_t>(n);
      o.seedGiven = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--ads=off") {
      o.adsOff = true;
    } else if (a == "--ads=on") {
      o.adsOff = false;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "prowl: unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  // Checked after the loop so that order does not matter: "--level 3 --scene 2" is accepted. A
  // scene of -1 means none was given.
  if ((o.level || o.lion || o.mode) && o.scene < 0) {
    error = "prowl: --level, --lion and --mode need --scene";
    return false;
  }
  if (o.autoplay && (o.scene != 2 || !o.script.empty())) {
    error =
        "prowl: --autoplay plays the level scene: give --scene 2 with --level L (or --mode 1), and no "
        "--script";
    return false;
  }
  return true;
}

// The first misfit is the one reported, and options left unset are skipped. Without a sceneExists
// function the scene is not checked.
std::string CheckOptionsAgainstContent(const Options& o, const ContentRange& c) {
  if (o.scene >= 0 && c.sceneExists && !c.sceneExists(o.scene))
    return "prowl: --scene " + std::to_string(o.scene) + ": no such scene";
  if (o.level && (*o.level < 1 || *o.level > c.levels))
    return "prowl: --level " + std::to_string(*o.level) + ": the levels are 1 to " + std::to_string(c.levels);
  // Lions count from 0 but levels from 1: with 5 lions, 4 fits and 5 is refused.
  if (o.lion && (*o.lion < 0 || *o.lion >= c.lions))
    return "prowl: --lion " + std::to_string(*o.lion) + ": the lions are 0 to " + std::to_string(c.lions - 1);
  // The two ways to play: the levels (0) and free roam (1).
  if (o.mode && (*o.mode < 0 || *o.mode > 1))
    return "prowl: --mode " + std::to_string(*o.mode) + ": the modes are 0 (levels) and 1 (free roam)";
  return "";
}

const char* UsageText() {
  return "usage: prowl [options]\n"
         "  --headless            no window: offscreen rendering, dummy audio\n"
         "  --no-render           no rendering at all (fastest simulation)\n"
         "  --script FILE         run a scenario; exit 0 when every expectation holds\n"
         "  --data-dir DIR        where prefs and logs live (default: $XDG_DATA_HOME/prowl)\n"
         "  --scene N             start in scene N (0 splash, 1 menu, 2 level)\n"
         "  --level L --lion I --mode 0|1   carried values for --scene\n"
         "  --frames N            stop after N frames\n"
         "  --screenshot FILE     write a PNG of the last frame\n"
         "  --record FILE         write the session's inputs as a script that replays it\n"
         "  --seed N              seed the game's randomness\n"
         "  --timings FILE        write each frame's time (ms) to FILE; print a summary at exit\n"
         "  --autoplay            the built-in autoplayer plays the chosen level; exit 0 when it wins\n"
         "  --ads=off             no adverts\n";
}

}  // namespace app
