// The system's events become engine events once: fingers scaled by the one screen
// size, each finger keeping its pointer id while it touches, never more fingers than
// pointers, and the mouse events the system makes up from touches dropped.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/EventTranslator.h"

using engine::EventTranslator;
using engine::InputEvent;
using T = engine::InputEvent::Type;

namespace {

// The type and the finger fields are set together because SDL_Event is a union and its type says
// which member is valid. SDL reports x and y as fractions of the window, so 0.5 is the middle on
// either axis.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Checks the translator's verdict inside the helper, so a call whose result is dropped still
// asserts that the event was used or refused. The output starts as a fresh InputEvent and is
// returned even after a refusal, which lets a caller check that it was left untouched.
InputEvent Translate(EventTranslator& tr, const SDL_Event& e, bool expectUsed = true) {
  InputEvent out;
  EXPECT_EQ(tr.Translate(e, out), expectUsed);
  return out;
}

}  // namespace

TEST(EventTranslator, FingersAreScaledOnceByTheScreenSize) {
  struct Case {
    int w, h;
    float x, y;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {1280, 720, 0.5f, 0.5f, {640, 360}},
      {1000, 500, 0.25f, 0.2f, {250, 100}},
      {2560, 1440, 1.0f, 0.0f, {2560, 0}},
  };
  for (const Case& c : cases) {
    // A fresh translator for each size means no finger or screen size carries over from the case
    // before.
    EventTranslator tr;
    tr.SetScreenSize(c.w, c.h);
    // The order matters: a motion or an up is accepted only for a finger that is already down. One
    // x and y serve all three types, so 0.25 of 1000 and 0.2 of 500 must give 250 and 100 each
    // time.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
      const InputEvent ev = Translate(tr, Finger(type, 5, c.x, c.y));
      EXPECT_EQ(ev.position, c.expected) << c.w << "x" << c.h << " event " << type;
    }
  }
}

TEST(EventTranslator, EachFingerKeepsItsPointerWhileItTouches) {
  EventTranslator tr;
  const InputEvent a = Translate(tr, Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f));
  const InputEvent b = Translate(tr, Finger(SDL_FINGERDOWN, 1002, 0.2f, 0.2f));
  EXPECT_EQ(a.type, T::PointerDown);
  EXPECT_FALSE(a.isMouse());
  EXPECT_NE(a.pointer, b.pointer);
  EXPECT_EQ(Translate(tr, Finger(SDL_FINGERMOTION, 1001, 0.3f, 0.3f)).pointer, a.pointer);
  // A second down for a finger already tracked must find its existing pointer. Taking a new one
  // would leave two pointers held by one finger.
  EXPECT_EQ(Translate(tr, Finger(SDL_FINGERDOWN, 1001, 0.3f, 0.3f)).pointer, a.pointer) << "a repeated down";
  const InputEvent up = Translate(tr, Finger(SDL_FINGERUP, 1001, 0.3f, 0.3f));
  EXPECT_EQ(up.type, T::PointerUp);
  EXPECT_EQ(up.pointer, a.pointer) << "the last event still names the finger's pointer";
  // The up released finger 1001, so its later motion has no pointer to go to and is refused, while
  // finger 1002 carries on undisturbed.
  Translate(tr, Finger(SDL_FINGERMOTION, 1001, 0.3f, 0.3f), false);
  EXPECT_EQ(Translate(tr, Finger(SDL_FINGERMOTION, 1002, 0.3f, 0.3f)).pointer, b.pointer);
  // Finger 1003 is new and gets the pointer that 1001 gave back, not the one 1002 still holds.
  EXPECT_EQ(Translate(tr, Finger(SDL_FINGERDOWN, 1003, 0.3f, 0.3f)).pointer, a.pointer) << "ids are reused";
}

TEST(EventTranslator, FingersBeyondThePointersAreIgnored) {
  EventTranslator tr;
  std::vector<int> ids;
  for (int i = 0; i < engine::kMaxFingers; ++i) {
    const InputEvent ev = Translate(tr, Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f));
    // Finger pointers lie above the mouse's id and go up to kMaxFingers inclusive, so a finger
    // can't be mistaken for the mouse.
    EXPECT_GT(ev.pointer, engine::kMousePointerId);
    EXPECT_LE(ev.pointer, engine::kMaxFingers);
    ids.push_back(ev.pointer);
  }
  // std::unique drops only adjacent duplicates, so the ids have to be sorted first.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "every finger has its own pointer";
  const SDL_FingerID extra = 999;
  // With every pointer taken, the down is refused, and so the motion and up that follow belong to
  // an unknown finger. The type stays None, and the count checked below shows that no tracked
  // finger was pushed out.
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
    const InputEvent ev = Translate(tr, Finger(type, extra, 0.5f, 0.5f), false);
    EXPECT_EQ(ev.type, T::None);
  }
  EXPECT_EQ(tr.fingers().count(), engine::kMaxFingers);
  // Finger 103 is the fourth one pressed above, so this needs kMaxFingers to be at least 4. Its
  // pointer is then the only free one, which is why the extra finger must receive exactly that id.
  const int freed = Translate(tr, Finger(SDL_FINGERUP, 103, 0.5f, 0.5f)).pointer;
  EXPECT_EQ(Translate(tr, Finger(SDL_FINGERDOWN, extra, 0.5f, 0.5f)).pointer, freed);
}

TEST(EventTranslator, MouseButtonsAndWheel) {
  EventTranslator tr;
  struct Case {
    Uint8 sdlButton;
    bool used;
    int button;
  };
  // SDL numbers the middle button before the right one, while the engine puts right at 1 and
  // middle at 2, so the mapping is not a plain subtraction. The extra button X1 has no counterpart
  // and is refused.
  for (const Case& c : {Case{SDL_BUTTON_LEFT, true, 0}, Case{SDL_BUTTON_RIGHT, true, 1},
                        Case{SDL_BUTTON_MIDDLE, true, 2}, Case{SDL_BUTTON_X1, false, 0}}) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = c.sdlButton;
    e.button.x = 30;
    e.button.y = 40;
    const InputEvent ev = Translate(tr, e, c.used);
    if (!c.used) continue;
    EXPECT_EQ(ev.type, T::PointerDown);
    EXPECT_TRUE(ev.isMouse());
    EXPECT_EQ(ev.button, c.button);
    EXPECT_EQ(ev.position, engine::Vec2(30, 40)) << "mouse positions are pixels already";
  }
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 2;
  EXPECT_EQ(Translate(tr, w).wheel, 2.0f);
  // A flipped wheel reports its amount with the opposite sign, so the same 2 must come out as -2.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(Translate(tr, w).wheel, -2.0f);
}

TEST(EventTranslator, MouseEventsMadeFromTouchesAreDropped) {
  EventTranslator tr;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // The same kinds of event are accepted from a real mouse in the test above. Here the touch id in
  // the which field is what gets them refused.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  Translate(tr, e, false);
  e.type = SDL_MOUSEMOTION;
  e.motion.which = SDL_TOUCH_MOUSEID;
  Translate(tr, e, false);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = SDL_TOUCH_MOUSEID;
  Translate(tr, e, false);
}

TEST(EventTranslator, KeysByPositionAndTheirRepeats) {
  EventTranslator tr;
  struct Case {
    SDL_Scancode sc;
    engine::KeyCode key;
  };
  // A scancode without an engine key, such as F13, still yields a used KeyDown with key None. Two
  // scancodes may share one key: keypad Enter arrives as Return.
  for (const Case& c :
       {Case{SDL_SCANCODE_W, engine::KeyCode::W}, Case{SDL_SCANCODE_0, engine::KeyCode::Alpha0},
        Case{SDL_SCANCODE_9, engine::KeyCode::Alpha9}, Case{SDL_SCANCODE_F12, engine::KeyCode::F12},
        Case{SDL_SCANCODE_KP_ENTER, engine::KeyCode::Return},
        Case{SDL_SCANCODE_DELETE, engine::KeyCode::Delete},
        Case{SDL_SCANCODE_LCTRL, engine::KeyCode::LeftControl},
        Case{SDL_SCANCODE_F13, engine::KeyCode::None}}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = c.sc;
    e.key.repeat = 1;
    const InputEvent ev = Translate(tr, e);
    EXPECT_EQ(ev.type, T::KeyDown);
    EXPECT_EQ(ev.key, c.key) << SDL_GetScancodeName(c.sc);
    EXPECT_TRUE(ev.repeat);
  }
}

TEST(EventTranslator, PadButtonsAndAxesCarryThePad) {
  EventTranslator tr;
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONUP;
  b.cbutton.which = 7;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  const InputEvent up = Translate(tr, b);
  EXPECT_EQ(up.type, T::PadButtonUp);
  EXPECT_EQ(up.pad, 7);
  EXPECT_EQ(up.padButton, engine::GamepadButton::DPadRight);
  // Unlike an unmapped key, a pad button without an engine counterpart is refused outright.
  b.cbutton.button = SDL_CONTROLLER_BUTTON_MISC1;
  Translate(tr, b, false);
  SDL_Event a{};
  a.type = SDL_CONTROLLERAXISMOTION;
  a.caxis.which = 3;
  a.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
  // SDL axes run from -32768 to 32767, so the negative side is one step longer. Dividing by 32767
  // alone would give slightly less than -1.
  a.caxis.value = -32768;
  const InputEvent axis = Translate(tr, a);
  EXPECT_EQ(axis.axis, engine::GamepadAxis::RightY);
  EXPECT_EQ(axis.value, -1.0f) << "the far end is clamped to full deflection";
}
