/*
 * Replaces the script bindings that stand for player input with wrappers that call the original
 * and write a matching script line to the recorder. The recorder is captured by reference, so it
 * must outlive the bindings. Only bindings already set at the call are wrapped; one assigned later
 * goes unrecorded.
 */
#include "app/RecordedBindings.h"

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

// Quotes an empty word or one with a space, tab, quote, # or backslash: say "hi" becomes "say
// \"hi\"".
std::string Word(const std::string& s) {
  if (!s.empty() && s.find_first_of(" \t\"#\\") == std::string::npos) return s;
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

// Keeps the fewest digits, from six to nine, that read back as the same float; 0.5 stops at six
// and prints as 0.5.
std::string Exact(float v) {
  char buf[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

using Press = std::function<bool(engine::Entity&, std::string&)>;

Press Recorded(Press inner, const char* command, SessionRecorder& r) {
  // An empty binding stays empty, so its command still reports it as unavailable.
  if (!inner) return inner;
  return [inner, command, &r](engine::Entity& e, std::string& err) {
    // Only what reached the game: a press refused as inactive was no input.
    const std::string path = e.Path();
    if (!inner(e, err)) return false;
    r.ScriptLine(std::string(command) + " " + Word(path));
    return true;
  };
}

}  // namespace

void RecordScriptInputs(ScriptBindings& b, SessionRecorder& r) {
  b.press = Recorded(b.press, "press", r);
  b.down = Recorded(b.down, "down", r);
  b.up = Recorded(b.up, "up", r);
  if (auto inner = b.axis) {
    b.axis = [inner, &r](const std::string& name, float value) {
      // An axis binding returns no result to wait for, so the line is written first.
      r.ScriptLine("axis " + Word(name) + " " + Exact(value));
      inner(name, value);
    };
  }
  if (auto inner = b.slider) {
    b.slider = [inner, &r](engine::Entity& e, float value, std::string& err) {
      // The path is read before the call, which might remove the entity.
      const std::string path = e.Path();
      if (!inner(e, value, err)) return false;
      r.ScriptLine("slider " + Word(path) + " " + Exact(value));
      return true;
    };
  }
  if (auto inner = b.type) {
    b.type = [inner, &r](engine::Entity& e, const std::string& text, std::string& err) {
      const std::string path = e.Path();
      if (!inner(e, text, err)) return false;
      r.ScriptLine("type " + Word(path) + " " + Word(text));
      return true;
    };
  }
  if (auto inner = b.ad) {
    b.ad = [inner, &r](const std::string& outcome, std::string& err) {
      if (!inner(outcome, err)) return false;
      r.ScriptLine("ad " + outcome);
      return true;
    };
  }
}

}  // namespace app
