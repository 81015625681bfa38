/*
 * Feeds axis values and key, button and pointer events into the static Input class and checks what
 * is read back. Axis values count at once, and an override beats the strongest source. Key, button
 * and pointer events wait for BeginFrame, which also ends the edges of the frame before. The
 * virtual joystick reports to Input by itself, so the tests just press and release it.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystickModel.h"

using engine::Input;
using engine::InputAxis;

struct InputAxes : ::testing::Test {
  void SetUp() override {
    // Input's state is static and outlives a test, so it is reset on both sides to keep axes,
    // overrides and bindings from leaking.
    Input::Reset();
    // The warning test counts log lines and needs to start from none.
    engine::Log::ClearMemory();
  }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputAxes, EveryAxisIsNamedAndStartsAtZero) {
  for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    InputAxis a;
    ASSERT_TRUE(engine::ParseInputAxis(name, a)) << name;
    EXPECT_STREQ(engine::InputAxisName(a), name);
    EXPECT_EQ(Input::GetAxis(name), 0.0f);
  }
}

TEST_F(InputAxes, DeviceValuesAreClampedToUnitRange) {
  struct Case {
    float fed, read;
  };
  for (const Case c : {Case{2.0f, 1.0f}, Case{-3.5f, -1.0f}, Case{0.4f, 0.4f}, Case{-1.0f, -1.0f}}) {
    Input::SetDeviceAxis(InputAxis::Horizontal, Input::kKeyboard, c.fed);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.read) << c.fed;
  }
  // A clamp made of comparisons alone would let NaN through, so it needs its own treatment and
  // reads as 0.
  Input::SetDeviceAxis(InputAxis::Vertical, Input::kGamepad, std::nanf(""));
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputAxes, OverrideHoldsAnAxisUntilCleared) {
  engine::VirtualJoystickModel stick({100, 100}, 50, 0.0f);
  // The stick value is the offset over the radius: (150 - 100) / 50 = 1.
  stick.PointerDown(1, {150, 100});  // full right
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // Weaker than the stick's 1.0 on purpose, so the override cannot win by magnitude.
  ASSERT_TRUE(Input::SetAxisOverride("Horizontal", -0.25f));
  ASSERT_TRUE(Input::SetAxisOverride("Vertical", 1.7f));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f) << "an override wins over every source";
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "overrides are clamped";
  EXPECT_TRUE(Input::HasOverride(InputAxis::Vertical));
  Input::ClearAxisOverride("Vertical");
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
  Input::ClearOverrides();
  // The pointer is still down, so clearing the override brings the stick's value back without new
  // input.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FALSE(Input::SetAxisOverride("Sideways", 1.0f));
}

TEST_F(InputAxes, UnknownAxisReadsZeroAndWarnsOnce) {
  EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
  // Both reads return 0, but the second one must not log again.
  EXPECT_EQ(engine::Log::CountOf("Input: no axis \"Mouse Z\""), 1u);
}

TEST_F(InputAxes, LargestMagnitudeOfAllSourcesWins) {
  engine::VirtualJoystickModel stick({100, 100}, 50, 0.0f);
  Input::SetDeviceAxis(InputAxis::Horizontal, Input::kKeyboard, 0.3f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
  // (60 - 100) / 50 = -0.8. The larger magnitude wins and keeps its sign; adding it to the
  // keyboard's 0.3 would give -0.5.
  stick.PointerDown(1, {60, 100});  // 0.8 left
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
  Input::SetDeviceAxis(InputAxis::Horizontal, Input::kGamepad, 0.9f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.9f);
  stick.PointerUp(1);
  Input::SetDeviceAxis(InputAxis::Horizontal, Input::kGamepad, 0.0f);
  // With the stick released and the gamepad at 0, the keyboard value fed at the start is still in
  // force.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
}

TEST_F(InputAxes, KeysAndActionsHaveFrameEdges) {
  Input::FeedKey(engine::KeyCode::Space, true);
  EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space)) << "fed events take effect at the next frame";
  Input::BeginFrame(1 / 60.0f);
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Space));
  EXPECT_TRUE(Input::GetAction("Jump"));
  EXPECT_TRUE(Input::GetActionDown("Jump"));
  // With no new event the key stays held, but its down edge lasts for one frame.
  Input::BeginFrame(1 / 60.0f);
  EXPECT_TRUE(Input::GetKey(engine::KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Space));
  Input::FeedKey(engine::KeyCode::Space, false);
  Input::BeginFrame(1 / 60.0f);
  EXPECT_FALSE(Input::GetAction("Jump"));
  EXPECT_TRUE(Input::GetActionUp("Jump"));

  // A tap inside one frame still counts as pressed and released.
  Input::FeedGamepadButton(engine::GamepadButton::A, true);
  Input::FeedGamepadButton(engine::GamepadButton::A, false);
  Input::BeginFrame(1 / 60.0f);
  EXPECT_TRUE(Input::GetActionDown("Jump"));
  EXPECT_FALSE(Input::GetAction("Jump"));

  Input::BindAction("Roar", engine::GamepadButton::RightShoulder);
  Input::FeedGamepadButton(engine::GamepadButton::RightShoulder, true);
  Input::BeginFrame(1 / 60.0f);
  EXPECT_TRUE(Input::GetAction("Roar"));
  // Takes effect without a new frame, although the button is still held.
  Input::ClearActionBindings("Roar");
  EXPECT_FALSE(Input::GetAction("Roar"));
}

TEST_F(InputAxes, PointersAppearAndLeave) {
  Input::FeedPointer(engine::PointerEvent::Type::Down, 1, {10, 20});
  Input::FeedPointer(engine::PointerEvent::Type::Down, 2, {500, 300});
  Input::BeginFrame(1 / 60.0f);
  ASSERT_NE(Input::GetPointer(1), nullptr);
  ASSERT_NE(Input::GetPointer(2), nullptr);
  EXPECT_TRUE(Input::GetPointer(2)->down);
  EXPECT_EQ(Input::pointerEvents().size(), 2u);
  Input::FeedPointer(engine::PointerEvent::Type::Move, 2, {520, 290});
  Input::FeedPointer(engine::PointerEvent::Type::Up, 1, {10, 20});
  Input::BeginFrame(1 / 60.0f);
  ASSERT_EQ(Input::pointerEvents().size(), 2u);
  // Events keep the order they were fed, so the move comes first. Its delta is measured from the
  // pointer's last position: (520 - 500, 290 - 300).
  EXPECT_EQ(Input::pointerEvents()[0].delta, engine::Vec2(20, -10));
  // The pointer is gone in the very frame that still lists its Up event, so a release has to be
  // read from the events.
  EXPECT_EQ(Input::GetPointer(1), nullptr);
  EXPECT_NE(Input::GetPointer(2), nullptr);
  EXPECT_NE(Input::GetPointer(engine::kMousePointerId), nullptr) << "the mouse is always there";
  // Events last for one frame; with nothing fed the list is empty.
  Input::BeginFrame(1 / 60.0f);
  EXPECT_TRUE(Input::pointerEvents().empty());
}
