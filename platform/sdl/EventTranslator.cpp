/*
 * Turns one SDL event at a time into an InputEvent, returning false for those to be ignored.
 * Translate clears the output and fills it by event type, handing finger and window events to
 * helpers. Between events it keeps the opened gamepads, a table that ties each touching finger to
 * a pointer index, and the screen size. SetScreenSize has to be called before touches arrive and
 * after each resize, because finger positions are scaled by that size.
 */
#include "platform/sdl/EventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Goes by the key's physical position, not the character the layout puts on it. Letters, 1 to 9
// and F1 to F12 are mapped by offset, so KeyCode must number those runs consecutively as SDL does:
// SDL_SCANCODE_C is A + 2 and gives KeyCode::A + 2.
KeyCode FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  }
  struct Pair {
    SDL_Scancode sdl;
    KeyCode key;
  };
  // 0 is listed here because SDL numbers it after 9, outside the run that starts at 1.
  static constexpr Pair kKeys[] = {
      {SDL_SCANCODE_0, KeyCode::Alpha0},
      {SDL_SCANCODE_SPACE, KeyCode::Space},
      {SDL_SCANCODE_RETURN, KeyCode::Return},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
      {SDL_SCANCODE_TAB, KeyCode::Tab},
      {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
      {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
      {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
      {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
      {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
      {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
      {SDL_SCANCODE_RALT, KeyCode::RightAlt},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
      {SDL_SCANCODE_DELETE, KeyCode::Delete},
      {SDL_SCANCODE_HOME, KeyCode::Home},
      {SDL_SCANCODE_END, KeyCode::End},
      {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
      {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
      {SDL_SCANCODE_INSERT, KeyCode::Insert},
  };
  for (const Pair& p : kKeys) {
    if (p.sdl == sc) return p.key;
  }
  // Translate still reports an unlisted key going down or up, with None as its key.
  return KeyCode::None;
}

bool FromControllerButton(uint8_t b, GamepadButton& out) {
  // Indexed by SDL's button number, so the order of the entries matters.
  static constexpr GamepadButton kButtons[] = {
      GamepadButton::A,
      GamepadButton::B,
      GamepadButton::X,
      GamepadButton::Y,
      GamepadButton::Back,
      GamepadButton::Guide,
      GamepadButton::Start,
      GamepadButton::LeftStick,
      GamepadButton::RightStick,
      GamepadButton::LeftShoulder,
      GamepadButton::RightShoulder,
      GamepadButton::DPadUp,
      GamepadButton::DPadDown,
      GamepadButton::DPadLeft,
      GamepadButton::DPadRight,
  };
  // Pins both ends of the table's 15 entries; buttons SDL numbers above 14 are refused, leaving
  // `out` as it was.
  static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14);
  if (b > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return false;
  out = kButtons[b];
  return true;
}

// SDL numbers left, middle, right as 1, 2, 3; here right comes before middle. Translate drops the
// event on -1.
int FromMouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Translate casts SDL's axis number straight to GamepadAxis, so a mismatch at the ends or in the
// count has to stop the build.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(GamepadAxis::LeftX) &&
              SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger) &&
              SDL_CONTROLLER_AXIS_MAX == kGamepadAxisCount);

// Raw values run from -32768 to 32767, so full negative lands just below -1 and needs the clamp.
// Triggers pass through here too; SDL reports them from 0, which gives 0 to 1.
float StickAxis(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

void EventTranslator::SetScreenSize(int width, int height) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
}

bool EventTranslator::Translate(const SDL_Event& ev, InputEvent& out) {
  using T = InputEvent::Type;
  // Clears what an earlier event left behind. Some cases write fields before refusing, so `out` is
  // meaningful only when true is returned.
  out = InputEvent{};
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      out.key = FromScancode(ev.key.keysym.scancode);
      out.repeat = ev.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      out.type = T::Text;
      std::snprintf(out.text, sizeof out.text, "%s", ev.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as mouse events; the finger events already cover it, and one
      // tap would otherwise count twice.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return false;
      out.button = FromMouseButton(ev.button.button);
      if (out.button < 0) return false;
      out.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
      out.position = Vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = T::PointerMove;
      out.position = Vec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
      out.type = T::Wheel;
      out.wheel = static_cast<float>(ev.wheel.y);
      // SDL negates the values when the system's scrolling is flipped; undoing that keeps one sign
      // per wheel direction, so a flipped -1 becomes 1.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.wheel = -out.wheel;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return TranslateFinger(ev, out);
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while the removed, axis and button events carry
      // an instance id, so the pad number is taken from Open.
      out.pad = gamepads_.Open(ev.cdevice.which);
      if (out.pad < 0) return false;
      out.type = T::PadAdded;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      gamepads_.Close(ev.cdevice.which);
      out.type = T::PadRemoved;
      out.pad = ev.cdevice.which;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (ev.caxis.axis >= kGamepadAxisCount) return false;
      out.type = T::PadAxis;
      out.pad = ev.caxis.which;
      out.axis = static_cast<GamepadAxis>(ev.caxis.axis);
      out.value = StickAxis(ev.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!FromControllerButton(ev.cbutton.button, out.padButton)) return false;
      out.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp;
      out.pad = ev.cbutton.which;
      break;
    case SDL_WINDOWEVENT:
      return TranslateWindow(ev, out);
    case SDL_QUIT:
      out.type = T::Quit;
      break;
    default:
      return false;
  }
  return true;
}

bool EventTranslator::TranslateFinger(const SDL_Event& ev, InputEvent& out) {
  using T = InputEvent::Type;
  const auto finger = static_cast<int64_t>(ev.tfinger.fingerId);
  // Only a press claims a pointer index. Motion and release look it up, so they are dropped for a
  // finger whose press was not accepted.
  out.pointer = ev.type == SDL_FINGERDOWN ? fingers_.Press(finger) : fingers_.Find(finger);
  if (out.pointer < 0) {
    out = InputEvent{};
    return false;
  }
  // Comes after the lookup above, so the release event still carries the finger's index.
  if (ev.type == SDL_FINGERUP) fingers_.Release(finger);
  out.type = ev.type == SDL_FINGERDOWN ? T::PointerDown
             : ev.type == SDL_FINGERUP ? T::PointerUp
                                       : T::PointerMove;
  // SDL gives finger positions as shares of the window: x = 0.5 at a width of 1280 becomes 640.
  out.position = Vec2(ev.tfinger.x * width_, ev.tfinger.y * height_);
  return true;
}

bool EventTranslator::TranslateWindow(const SDL_Event& ev, InputEvent& out) {
  using T = InputEvent::Type;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The window replaces these with its drawable's pixels.
      out.type = T::Resized;
      out.width = ev.window.data1;
      out.height = ev.window.data2;
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.type = T::FocusGained;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.type = T::FocusLost;
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
      out.type = T::Minimized;
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised, so this ends the minimised state too.
    case SDL_WINDOWEVENT_MAXIMIZED:
      out.type = T::Restored;
      return true;
    // SDL also sends SDL_QUIT when the last window closes, so one click can yield two Quit events.
    case SDL_WINDOWEVENT_CLOSE:
      out.type = T::Quit;
      return true;
    default:
      return false;
  }
}

}  // namespace engine
