// EventTranslator: turns the system's events into InputEvents, once for every reader.
// Fingers become pointers through one FingerMap, their normalised coordinates scaled
// by the one screen size set here (the drawable, in pixels). Mouse events the system
// makes up from touches are dropped: the finger events carry those touches. Key events
// name keys by position (scancode), so WASD stays WASD on any layout.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/sdl/FingerMap.h"
#include "platform/sdl/Gamepads.h"

union SDL_Event;

namespace engine {

class EventTranslator {
 public:
  void SetScreenSize(int width, int height);
  // False for events the engine has no use for (`out` is then left as None).
  bool Translate(const SDL_Event& event, InputEvent& out);

  Gamepads& gamepads() { return gamepads_; }
  const FingerMap& fingers() const { return fingers_; }

 private:
  bool TranslateWindow(const SDL_Event& event, InputEvent& out);
  bool TranslateFinger(const SDL_Event& event, InputEvent& out);

  FingerMap fingers_;
  Gamepads gamepads_;
  float width_ = 1280.0f;
  float height_ = 720.0f;
};

}  // namespace engine
