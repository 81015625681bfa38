/*
 * Translates input events into script words and back, so that a session can be recorded as text
 * and replayed. InputEventWords writes the words, CheckInputEventWords tests the arguments of a
 * script line, and ParseInputEventWords builds the event. The parser does no checking of its own,
 * so the check has to pass first. Both directions share the name tables below, in which a name's
 * position is its enum value; a change to the wording has to be made in all three functions.
 */
#include "app/InputEventWords.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/ScriptValues.h"

namespace app {

using engine::InputEvent;
using T = InputEvent::Type;

namespace {

// Names by enum order, as the enums spell them.
constexpr const char* kKeyNames[] = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "Space",
    "Return",      "Escape",
    "Tab",         "Backspace",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
    "Delete",      "Home",
    "End",         "PageUp",
    "PageDown",    "Insert",
};
// Stops the build when the enum and the table differ in length. It cannot notice a wrong order:
// two swapped names would compile and make scripts press the wrong keys.
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == engine::kKeyCodeCount);

// Some names, such as "A", are key names too. The event kind decides which table is searched, so
// they do not clash.
constexpr const char* kPadButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};
static_assert(sizeof kPadButtonNames / sizeof kPadButtonNames[0] == engine::kGamepadButtonCount);

constexpr const char* kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(sizeof kPadAxisNames / sizeof kPadAxisNames[0] == engine::kGamepadAxisCount);

// The array's length is deduced from the table, so the loop follows it when names are added.
// Matching is case-sensitive, and an unknown word gives -1.
template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& word) {
  for (size_t i = 0; i < N; ++i) {
    if (word == names[i]) return static_cast<int>(i);
  }
  return -1;
}

// Floats in the shortest form that reads back as the same float.
std::string Exact(float v) {
  char buf[32];
  // Nine significant digits are enough for any finite float. 0.5 is done at six digits, while
  // 16777216 reads back as 16777200 with six and 16777220 with seven, and settles at eight.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

// Escapes quotes and backslashes so that the text cannot close its own quotes: a"b becomes "a\"b".
std::string Quoted(std::string_view s) {
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

// The result of ToLong is dropped because Whole has already accepted the same argument.
int IntAt(const ScriptArgs& a, size_t i) {
  long v = 0;
  ToLong(a[i], v);
  return static_cast<int>(v);
}

float FloatAt(const ScriptArgs& a, size_t i) {
  double v = 0;
  ToDouble(a[i], v);
  return static_cast<float>(v);
}

// An index past the end is reported as an empty word instead of being read.
bool Whole(ArgCheck& c, size_t i) {
  long v;
  if (i < c.size() && ToLong(c.args()[i], v)) return true;
  return c.Fail("'" + (i < c.size() ? c.args()[i] : std::string()) + "' is not a whole number");
}

}  // namespace

// An empty result means the event has no written form. The enum values index the name tables
// directly, so they have to be within range.
std::string InputEventWords(const InputEvent& e) {
  auto key = [&] { return std::string(kKeyNames[static_cast<int>(e.key)]); };
  auto pointer = [&](const char* what) {
    std::string w = std::string("pointer ") + what + " " + std::to_string(e.pointer) + " " +
                    Exact(e.position.x) + " " + Exact(e.position.y);
    // Button 0 is left out, and the parser puts it back: "pointer down 0 120 45.5" has five words,
    // and a sixth word appears for other buttons.
    if (e.button != 0) w += " " + std::to_string(e.button);
    return w;
  };
  switch (e.type) {
    case T::KeyDown:
      // A repeat is a KeyDown with a flag, so it gets its own word; otherwise a replay would turn
      // held keys into fresh presses.
      return (e.repeat ? "key repeat " : "key down ") + key();
    case T::KeyUp:
      return "key up " + key();
    case T::Text: {
      // Control characters cannot be written on a line; a field drops them anyway.
      std::string kept;
      for (const char* p = e.text; *p; ++p) {
        // The cast matters where char is signed: the bytes of accented letters in UTF-8 would be
        // negative there and be dropped as control characters.
        if (static_cast<unsigned char>(*p) >= 0x20) kept += *p;
      }
      return kept.empty() ? "" : "text " + Quoted(kept);
    }
    case T::PointerDown:
      return pointer("down");
    case T::PointerMove:
      return pointer("move");
    case T::PointerUp:
      return pointer("up");
    case T::Wheel:
      return "wheel " + Exact(e.wheel);
    case T::PadAdded:
      return "pad added " + std::to_string(e.pad);
    case T::PadRemoved:
      return "pad removed " + std::to_string(e.pad);
    case T::PadAxis:
      return "pad axis " + std::to_string(e.pad) + " " + kPadAxisNames[static_cast<int>(e.axis)] + " " +
             Exact(e.value);
    case T::PadButtonDown:
    case T::PadButtonUp:
      return std::string("pad ") + (e.type == T::PadButtonDown ? "down " : "up ") + std::to_string(e.pad) +
             " " + kPadButtonNames[static_cast<int>(e.padButton)];
    case T::Resized:
      return "resized " + std::to_string(e.width) + " " + std::to_string(e.height);
    case T::FocusGained:
      return "focus gained";
    case T::FocusLost:
      return "focus lost";
    case T::Minimized:
      return "minimized";
    case T::Restored:
      return "restored";
    // These two have no words, so they give the same empty result as text made up of control
    // characters alone.
    case T::None:
    case T::Quit:
      return "";
  }
  return "";
}

// The arguments start with the event kind, not with the word "input". Each branch settles the
// number of words before it reads the later ones, so the order of the tests within a condition has
// to stay.
bool CheckInputEventWords(ArgCheck& c) {
  if (c.size() == 0) return c.Fail("'input' needs an event");
  const ScriptArgs& a = c.args();
  const std::string& kind = a[0];
  if (kind == "key") {
    if (!c.Count(3) || !c.OneOf(1, {"down", "repeat", "up"})) return false;
    // Index 0 is "None", which is no real key, so it is refused together with unknown names at -1.
    if (IndexOf(kKeyNames, a[2]) <= 0) return c.Fail("'" + a[2] + "' is not a key name");
    return true;
  }
  if (kind == "text") {
    if (!c.Count(2)) return false;
    // Leaves one byte for the terminating null. The limit counts bytes, not characters, so an
    // accented letter in UTF-8 uses up two or more.
    if (a[1].size() >= static_cast<size_t>(InputEvent::kTextSize))
      return c.Fail("typed text comes at most " + std::to_string(InputEvent::kTextSize - 1) +
                    " bytes an event");
    return true;
  }
  if (kind == "pointer") {
    if (!c.Count(5, 6) || !c.OneOf(1, {"down", "move", "up"})) return false;
    // The words are pointer number, x, y and, when there are six, the button.
    return Whole(c, 2) && c.Number(3) && c.Number(4) && (c.size() == 5 || Whole(c, 5));
  }
  if (kind == "wheel") return c.Count(2) && c.Number(1);
  if (kind == "resized") return c.Count(3) && Whole(c, 1) && Whole(c, 2);
  if (kind == "focus") return c.Count(2) && c.OneOf(1, {"gained", "lost"});
  if (kind == "minimized" || kind == "restored") return c.Count(1);
  if (kind == "pad") {
    // Comes before a[1] is read, since how many words a pad event needs depends on that second
    // word.
    if (c.size() < 2) return c.Fail("'input pad' takes added, removed, axis, down or up");
    const std::string& what = a[1];
    if (what == "added" || what == "removed") return c.Count(3) && Whole(c, 2);
    if (what == "axis") {
      if (!c.Count(5) || !Whole(c, 2) || !c.Number(4)) return false;
      // Unlike with keys, index 0 is valid here: it is LeftX.
      if (IndexOf(kPadAxisNames, a[3]) < 0) return c.Fail("'" + a[3] + "' is not a pad axis");
      return true;
    }
    if (what == "down" || what == "up") {
      if (!c.Count(4) || !Whole(c, 2)) return false;
      if (IndexOf(kPadButtonNames, a[3]) < 0) return c.Fail("'" + a[3] + "' is not a pad button");
      return true;
    }
    return c.Fail("'input pad' takes added, removed, axis, down or up");
  }
  return c.Fail("'" + kind + "' is not an input event (key, text, pointer, wheel, pad, resized, focus, ...)");
}

// Needs arguments that CheckInputEventWords has accepted, because words are read by position and a
// failed name lookup would be cast to an enum as -1. Fields that a kind does not set keep the
// defaults of InputEvent.
InputEvent ParseInputEventWords(const ScriptArgs& a) {
  InputEvent e;
  const std::string& kind = a[0];
  if (kind == "key") {
    // Both "down" and "repeat" become KeyDown; the flag on the next line tells them apart.
    e.type = a[1] == "up" ? T::KeyUp : T::KeyDown;
    e.repeat = a[1] == "repeat";
    e.key = static_cast<engine::KeyCode>(IndexOf(kKeyNames, a[2]));
  } else if (kind == "text") {
    e.type = T::Text;
    // Nothing is cut off here, since the check has already refused text that would not fit with
    // its null.
    std::snprintf(e.text, sizeof e.text, "%s", a[1].c_str());
  } else if (kind == "pointer") {
    e.type = a[1] == "down" ? T::PointerDown : a[1] == "up" ? T::PointerUp : T::PointerMove;
    e.pointer = IntAt(a, 2);
    e.position = {FloatAt(a, 3), FloatAt(a, 4)};
    e.button = a.size() == 6 ? IntAt(a, 5) : 0;
  } else if (kind == "wheel") {
    e.type = T::Wheel;
    e.wheel = FloatAt(a, 1);
  } else if (kind == "resized") {
    e.type = T::Resized;
    e.width = IntAt(a, 1);
    e.height = IntAt(a, 2);
  } else if (kind == "focus") {
    e.type = a[1] == "gained" ? T::FocusGained : T::FocusLost;
  } else if (kind == "minimized") {
    e.type = T::Minimized;
  } else if (kind == "restored") {
    e.type = T::Restored;
  } else if (kind == "pad") {
    // The pad number is the third word in each of the pad forms, so it is read once before they
    // part.
    e.pad = IntAt(a, 2);
    if (a[1] == "added") {
      e.type = T::PadAdded;
    } else if (a[1] == "removed") {
      e.type = T::PadRemoved;
    } else if (a[1] == "axis") {
      e.type = T::PadAxis;
      e.axis = static_cast<engine::GamepadAxis>(IndexOf(kPadAxisNames, a[3]));
      e.value = FloatAt(a, 4);
    } else {
      // What remains after added, removed and axis is down or up, both of which carry a button
      // name in the fourth word.
      e.type = a[1] == "down" ? T::PadButtonDown : T::PadButtonUp;
      e.padButton = static_cast<engine::GamepadButton>(IndexOf(kPadButtonNames, a[3]));
    }
  }
  return e;
}

}  // namespace app
