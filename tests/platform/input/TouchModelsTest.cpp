#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/SwipeAreaModel.h"
#include "platform/input/VirtualJoystickModel.h"

using engine::Input;
using engine::SwipeAreaModel;
using engine::Vec2;
using engine::VirtualJoystickModel;

struct TouchModels : ::testing::Test {
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(TouchModels, JoystickMaths) {
  struct Case {
    Vec2 at;
    float h, v;
  };
  // Centre (200, 500), radius 100, dead zone 0.2; screen y grows downwards.
  const Case cases[] = {
      {{300, 500}, 1.0f, 0.0f},                        // full right
      {{200, 400}, 0.0f, 1.0f},                        // full up
      {{200, 560}, 0.0f, -(0.6f - 0.2f) / 0.8f},       // part down, rescaled past the dead zone
      {{215, 490}, 0.0f, 0.0f},                        // inside the dead zone
      {{500, 500}, 1.0f, 0.0f},                        // dragged beyond the rim: clamped
      {{400, 300}, std::sqrt(0.5f), std::sqrt(0.5f)},  // beyond, diagonally: on the unit circle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    VirtualJoystickModel stick({200, 500}, 100, 0.2f);
    ASSERT_TRUE(stick.PointerDown(3, {200, 500}));
    stick.PointerMove(3, c.at);
    EXPECT_NEAR(stick.value().x, c.h, 1e-5f);
    EXPECT_NEAR(stick.value().y, c.v, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-5f);
    EXPECT_LE(glm::length(stick.knobOffset()), 100.0f + 1e-3f);
    stick.PointerUp(3);
    EXPECT_EQ(stick.value(), Vec2(0.0f));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick.held());
  }
}

TEST_F(TouchModels, JoystickIgnoresPressesOutsideItsRadius) {
  VirtualJoystickModel stick({200, 500}, 100, 0.1f);
  EXPECT_FALSE(stick.PointerDown(1, {320, 500}));
  EXPECT_FALSE(stick.held());
  stick.PointerMove(1, {300, 500});
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchModels, FloatingJoystickCentresUnderTheFinger) {
  VirtualJoystickModel stick({200, 500}, 100, 0.0f);
  stick.floating = true;
  ASSERT_TRUE(stick.PointerDown(1, {250, 450}));
  EXPECT_EQ(stick.value(), Vec2(0.0f));
  stick.PointerMove(1, {300, 450});
  EXPECT_NEAR(stick.value().x, 0.5f, 1e-5f);
  stick.PointerUp(1);
  EXPECT_EQ(stick.center(), Vec2(200, 500));
}

TEST_F(TouchModels, SwipeDragsBecomeLookAxesAndFade) {
  SwipeAreaModel swipe(0.05f, 0.1f);
  ASSERT_TRUE(swipe.PointerDown(2, {900, 300}));
  swipe.PointerMove(2, {906, 300});
  swipe.PointerMove(2, {910, 296});  // 10 right, 4 up this frame
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 0.5f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 0.2f, 1e-5f);
  swipe.PointerMove(2, {960, 296});
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f) << "clamped";
  Input::BeginFrame(1 / 60.0f);  // the moving frame's value holds through the next frame
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  float last = 1.0f;
  for (int f = 0; f < 3; ++f) {
    Input::BeginFrame(1 / 60.0f);
    EXPECT_LT(Input::GetAxis("Mouse X"), last);
    last = Input::GetAxis("Mouse X");
  }
  for (int f = 0; f < 12; ++f) Input::BeginFrame(1 / 60.0f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "still pointer: back to 0";
  EXPECT_TRUE(swipe.held());
}

TEST_F(TouchModels, SwipeRectLimitsWhereADragStarts) {
  SwipeAreaModel swipe;
  swipe.SetRect({640, 0, 640, 720});
  EXPECT_FALSE(swipe.PointerDown(1, {100, 100}));
  EXPECT_TRUE(swipe.PointerDown(2, {700, 100}));
}

TEST_F(TouchModels, TwoPointersAtOnce) {
  VirtualJoystickModel stick({200, 500}, 100, 0.0f);
  SwipeAreaModel swipe(0.05f, 0.1f);
  swipe.SetRect({640, 0, 640, 720});
  // Finger 1 steers, finger 2 looks around; each model keeps to its own finger.
  const bool stickTook1 = stick.PointerDown(1, {200, 500});
  const bool swipeTook1 = swipe.PointerDown(1, {200, 500});
  EXPECT_TRUE(stickTook1);
  EXPECT_FALSE(swipeTook1);
  EXPECT_FALSE(stick.PointerDown(2, {900, 300}));
  EXPECT_TRUE(swipe.PointerDown(2, {900, 300}));
  stick.PointerMove(1, {200, 420});
  swipe.PointerMove(2, {890, 300});
  stick.PointerMove(2, {890, 300});  // the stick ignores the other finger
  swipe.PointerMove(1, {200, 420});  // and the swipe area the first
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), -0.5f, 1e-5f);
  // A third finger on the held stick is refused; lifting finger 2 leaves the stick held.
  EXPECT_FALSE(stick.PointerDown(3, {210, 500}));
  swipe.PointerUp(2);
  EXPECT_TRUE(stick.held());
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-5f);
  stick.PointerUp(2);  // not its finger
  EXPECT_TRUE(stick.held());
  stick.PointerUp(1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchModels, ADestroyedModelStopsFeeding) {
  {
    VirtualJoystickModel stick({0, 0}, 10, 0.0f);
    stick.PointerDown(1, {10, 0});
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  }
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}
