#include <gtest/gtest.h>

#include <algorithm>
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

// A swipe's look is a rate paid out of the distance dragged: summed over the fixed
// steps that read it, it comes to the drag's length times the sweep, whatever the frame
// rate and however the drag arrives in events, and a full-width swipe pays the
// full-width sweep.
struct SwipeCase {
  const char* what;
  float fps;
  float pixels;    // rightwards, over the drag
  float seconds;   // the drag's own length in time
  int eventsEach;  // motion events per frame while dragging
};

class SwipeRate : public ::testing::TestWithParam<SwipeCase> {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_P(SwipeRate, LookSummedOverTheStepsIsTheDistanceTimesTheSweep) {
  const SwipeCase& c = GetParam();
  constexpr float kStep = 0.02f;
  const float dt = 1.0f / c.fps;
  SwipeAreaModel swipe(SwipeAreaModel::kFullWidthSweep / 1280.0f);
  ASSERT_TRUE(swipe.PointerDown(1, {100, 300}));
  const int dragFrames = std::max(1, static_cast<int>(std::lround(c.seconds * c.fps)));
  const int events = dragFrames * c.eventsEach;
  float integral = 0.0f, peak = 0.0f, accumulator = 0.0f;
  int sent = 0;
  for (int f = 0; f < dragFrames + static_cast<int>(c.fps); ++f) {
    for (int k = 0; k < c.eventsEach && sent < events; ++k) {
      ++sent;
      swipe.PointerMove(1,
                        {100.0f + c.pixels * static_cast<float>(sent) / static_cast<float>(events), 300.0f});
    }
    if (f == dragFrames) swipe.PointerUp(1);
    Input::BeginFrame(dt);
    // The frame loop's fixed steps: each reads the look, then the sources pay the next.
    for (accumulator += dt; accumulator + 1e-6f >= kStep; accumulator -= kStep) {
      const float v = Input::GetAxis("Mouse X");
      EXPECT_LE(std::abs(v), Input::kMaxLookRate) << c.what;
      peak = std::max(peak, std::abs(v));
      integral += v * kStep;
      Input::FixedStep(kStep);
    }
  }
  const float wanted = c.pixels * swipe.sweep();
  EXPECT_NEAR(integral, wanted, std::abs(wanted) * 0.001f + 1e-4f) << c.what;
  EXPECT_GT(peak, 0.0f) << c.what;
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << c.what << ": settled once paid out";
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwipeRate,
    ::testing::Values(SwipeCase{"full width at 15 fps", 15, 1280, 0.4f, 1},
                      SwipeCase{"full width at 30 fps", 30, 1280, 0.4f, 1},
                      SwipeCase{"full width at 60 fps", 60, 1280, 0.4f, 1},
                      SwipeCase{"full width at 120 fps", 120, 1280, 0.4f, 1},
                      SwipeCase{"full width, many events a frame", 60, 1280, 0.4f, 9},
                      SwipeCase{"full width, all in one frame", 60, 1280, 0.0f, 1},
                      SwipeCase{"full width, all in one frame at 15 fps", 15, 1280, 0.0f, 1},
                      SwipeCase{"a slow short drag leftwards", 30, -100, 1.5f, 1},
                      SwipeCase{"a slow short drag at 120 fps, split", 120, -100, 1.5f, 4}));

TEST_F(TouchModels, AFullWidthSwipePaysTheFullWidthSweepAndUpLooksUp) {
  SwipeAreaModel swipe(SwipeAreaModel::kFullWidthSweep / 1280.0f);
  ASSERT_TRUE(swipe.PointerDown(2, {0, 400}));
  swipe.PointerMove(2, {1280, 390});  // 10 px up too
  float x = 0.0f, y = 0.0f;
  for (int step = 0; step < 60; ++step) {
    Input::FixedStep(0.02f);
    x += Input::GetAxis("Mouse X") * 0.02f;
    y += Input::GetAxis("Mouse Y") * 0.02f;
  }
  EXPECT_NEAR(x, SwipeAreaModel::kFullWidthSweep, 0.01f);
  EXPECT_GT(y, 0.0f);
  EXPECT_TRUE(swipe.held()) << "a still pointer is still held";
  swipe.Release();
  EXPECT_EQ(swipe.banked(), Vec2(0.0f));
}

TEST_F(TouchModels, SwipeRectLimitsWhereADragStarts) {
  SwipeAreaModel swipe;
  swipe.SetRect({640, 0, 640, 720});
  EXPECT_FALSE(swipe.PointerDown(1, {100, 100}));
  EXPECT_TRUE(swipe.PointerDown(2, {700, 100}));
}

TEST_F(TouchModels, TwoPointersAtOnce) {
  VirtualJoystickModel stick({200, 500}, 100, 0.0f);
  SwipeAreaModel swipe;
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
  EXPECT_EQ(swipe.banked(), Vec2(-10.0f, 0.0f)) << "only finger 2's movement is banked";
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
