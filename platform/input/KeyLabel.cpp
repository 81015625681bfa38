/*
 * Turns a key code into a label by trying the letter, digit and function key ranges first, then a
 * switch for single keys. The results are string literals, so they stay valid for the whole run
 * and must not be freed.
 */
#include "platform/input/KeyLabel.h"

namespace engine {

namespace {

constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kFunctions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                      "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

const char* KeyLabel(KeyCode key) {
  // Inside a range the distance from its first key is the table index: KeyCode::C is 2 past A and
  // gives "C". This holds only while each range is contiguous and in table order in KeyCode.
  const int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return kLetters[k - static_cast<int>(KeyCode::A)];
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return kDigits[k - static_cast<int>(KeyCode::Alpha0)];
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return kFunctions[k - static_cast<int>(KeyCode::F1)];
  switch (key) {
    case KeyCode::Space:
      return "Space";
    case KeyCode::Return:
      return "Enter";
    case KeyCode::Escape:
      return "Esc";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::Backspace:
      return "Backspace";
    case KeyCode::LeftShift:
      return "Left Shift";
    case KeyCode::RightShift:
      return "Right Shift";
    case KeyCode::LeftControl:
      return "Left Ctrl";
    case KeyCode::RightControl:
      return "Right Ctrl";
    case KeyCode::LeftAlt:
      return "Left Alt";
    case KeyCode::RightAlt:
      return "Right Alt";
    case KeyCode::UpArrow:
      return "Up";
    case KeyCode::DownArrow:
      return "Down";
    case KeyCode::LeftArrow:
      return "Left";
    case KeyCode::RightArrow:
      return "Right";
    case KeyCode::Delete:
      return "Delete";
    case KeyCode::Home:
      return "Home";
    case KeyCode::End:
      return "End";
    case KeyCode::PageUp:
      return "Page Up";
    case KeyCode::PageDown:
      return "Page Down";
    case KeyCode::Insert:
      return "Insert";
    // Catches KeyCode::None and any other key without a label, so callers get an empty string, not
    // a null pointer.
    default:
      return "";
  }
}

}  // namespace engine
