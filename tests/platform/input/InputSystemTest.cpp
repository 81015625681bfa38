/*
 * Drives the input system with synthetic SDL events and checks what game code would read back from
 * Input. Each helper fills in an SDL_Event, the translator turns it into an engine event, and the
 * system under test handles it. Nothing is asserted until a frame or a fixed step has run, because
 * that is what moves the axes and pointers on. Frames advance by 1/60 s, so frame counts stand for
 * times: 30 frames are half a second.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/EventTranslator.h"

using engine::Input;

namespace {

struct Desktop : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  engine::InputSystem sys;
  engine::EventTranslator translator;
  void Send(const SDL_Event& e) {
    engine::InputEvent out;
    // An event the translator turns down is dropped here without a failure, so a test sending one
    // would just see no change.
    if (translator.Translate(e, out)) sys.HandleEvent(out);
  }
  void SetUp() override {
    Input::SetScreenSize({1280, 720});
    // The runtime gets the address of a fixture member, so TearDown has to take it out again
    // before the fixture is destroyed.
    engine::Runtime::Get().AddSystem(&sys);
  }
  void TearDown() override {
    engine::Runtime::Get().RemoveSystem(&sys);
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(1.0 / 60.0);
  }
  void Key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    Send(e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Send(e);
  }
  void Stick(Uint8 axis, float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 7;
    e.caxis.axis = axis;
    // Full deflection maps to plus or minus 32767, which fits Sint16; a v outside -1..1 would not.
    // The cast drops the fraction, so 0.6 becomes 19660 and stick results are compared with a
    // tolerance.
    e.caxis.value = static_cast<Sint16>(v * 32767.0f);
    Send(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
};

}  // namespace

TEST_F(Desktop, ForwardKeysWalkAndRunEasedInAndOut) {
  Key(SDL_SCANCODE_W, true);
  Frames(1);
  const float first = Input::GetAxis("Vertical");
  EXPECT_GT(first, 0.0f);
  // The walk settles at 0.5, so a value under 0.2 after one frame shows that it eases in rather
  // than jumps.
  EXPECT_LT(first, 0.2f);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f) << "W alone walks";
  Key(SDL_SCANCODE_LSHIFT, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "Shift+W runs";
  Key(SDL_SCANCODE_LSHIFT, false);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f) << "back to a walk";
  Key(SDL_SCANCODE_W, false);
  // Five frames, about 0.08 s, must still catch the value on its way down; the 30 after them must
  // bring it to exactly zero.
  Frames(5);
  EXPECT_GT(Input::GetAxis("Vertical"), 0.0f);
  Frames(30);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  Key(SDL_SCANCODE_DOWN, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f) << "back walks backwards";
  Key(SDL_SCANCODE_DOWN, false);
  Key(SDL_SCANCODE_W, true);
  Frames(1);
  EXPECT_GT(Input::GetAxis("Vertical"), 0.0f) << "reversing snaps through zero";
}

TEST_F(Desktop, ForwardTappedTwiceRunsUntilLetGo) {
  Key(SDL_SCANCODE_W, true);
  Frames(2);
  Key(SDL_SCANCODE_W, false);
  Frames(6);  // 0.1 s later
  Key(SDL_SCANCODE_W, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  Key(SDL_SCANCODE_W, false);
  // A full second with the key up puts the next press outside the double-tap time, and shows that
  // the run ended with the release.
  Frames(60);
  Key(SDL_SCANCODE_W, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f) << "a press a second later only walks";
}

TEST_F(Desktop, SideKeysTurnAndQEStepSideways) {
  engine::InputSystem& s = sys;
  Key(SDL_SCANCODE_LEFT, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -s.keyTurnRate) << "left turns left";
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "and does not step sideways";
  Key(SDL_SCANCODE_LEFT, false);
  Key(SDL_SCANCODE_D, true);
  Frames(1);
  EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f) << "reversing snaps through zero";
  Key(SDL_SCANCODE_D, false);
  // Turning has no long tail: it reads exactly zero within two frames, while the forward axis
  // above is still positive after five.
  Frames(2);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a released key stops the turn at once";
  Key(SDL_SCANCODE_Q, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  Key(SDL_SCANCODE_Q, false);
  Key(SDL_SCANCODE_E, true);
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(Desktop, GamepadSticksWithDeadZone) {
  // SDL's stick y grows downwards, so -1 here has to come out as +1 on Vertical.
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed up
  Stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);  // resting noise
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-3f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Stick(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f);
  Frames(1);
  // The range past the 0.2 dead zone is stretched back to 0..1: 0.6 gives 0.4 / 0.8 = 0.5.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), (0.6f - 0.2f) / 0.8f, 1e-3f);
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.which = 7;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Send(b);
  Frames(1);
  EXPECT_TRUE(Input::GetActionDown("Jump"));
}

TEST_F(Desktop, MouseDragAnywhereLooksByItsLength) {
  Mouse(SDL_MOUSEBUTTONDOWN, 200, 300);
  Mouse(SDL_MOUSEMOTION, 264, 300);  // a twentieth of the width, rightwards
  float look = 0.0f;
  // The axis is a rate, so the look is recovered by summing rate times step. Thirty steps of 0.02
  // s give the drag 0.6 s to pay out; 64 of 1280 pixels must then add up to a twentieth of the
  // full swipe.
  for (int step = 0; step < 30; ++step) {
    sys.FixedStep(0.02f);
    look += Input::GetAxis("Mouse X") * 0.02f;
  }
  EXPECT_NEAR(look, sys.mouseFullSwipe / 20.0f, 0.005f);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a still mouse settles";
  Mouse(SDL_MOUSEBUTTONUP, 264, 300);
  Mouse(SDL_MOUSEMOTION, 600, 300);
  Frames(5);
  sys.FixedStep(0.02f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "moving with the button up does not look";
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 2;
  Send(w);
  Frames(1);
  // Two wheel notches read as 0.2, a tenth each, and only for the frame that follows the event.
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(Desktop, FingersBecomePointersInPixels) {
  Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f);
  Frames(1);
  ASSERT_NE(Input::GetPointer(1), nullptr);
  ASSERT_NE(Input::GetPointer(2), nullptr);
  // Finger positions arrive as fractions of the screen: 0.25 * 1280 = 320 and 0.5 * 720 = 360.
  EXPECT_EQ(Input::GetPointer(1)->position, engine::Vec2(320, 360));
  EXPECT_EQ(Input::GetPointer(2)->position, engine::Vec2(960, 360));
  Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
  // The lift and the new press both arrive before the next frame. Finger 1002 still holds id 2, so
  // the newcomer must take the freed id 1.
  Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);
  Frames(1);
  ASSERT_NE(Input::GetPointer(1), nullptr) << "a lifted finger's id is reused";
  EXPECT_EQ(Input::GetPointer(1)->position, engine::Vec2(640, 360));
}
