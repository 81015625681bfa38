// The lion's movement step: blend values, turning, running and stamina.
#include "platform/input/InputSystem.h"
#include "platform/input/SwipeAreaModel.h"
#include "tests/game/LionFixture.h"

namespace {

struct StickCase {
  float stick;
  float vertical;  // what the body machine receives after one step
  bool runs;
};

class LionForwardStick : public LionFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(LionForwardStick, OneStepGivesTheBlendValueAndTheRunDecision) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  Axis("Vertical", GetParam().stick);
  Steps(1);
  EXPECT_NEAR(lion.body->GetFloat("vertical"), GetParam().vertical, 1e-5f);
  EXPECT_EQ(lion.c->useStamina, GetParam().runs);
  // Full stamina: running drains 10 per second, resting stays (regeneration stops at the top).
  EXPECT_NEAR(lion.c->Stamina, GetParam().runs ? 100.0f - 10.0f * kStep : 100.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, LionForwardStick,
                         ::testing::Values(StickCase{1.0f, 0.95f, true}, StickCase{0.5f, 0.46f, false},
                                           StickCase{0.64f, 0.60f, false}, StickCase{0.65f, 0.61f, true},
                                           StickCase{0.0f, 0.0f, false}, StickCase{-1.0f, -0.95f, false}));

struct SideCase {
  float stick;
  float horizontal;
};

class LionSideStick : public LionFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(LionSideStick, OneStepGivesTheSidewaysBlendValue) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  Axis("Horizontal", GetParam().stick);
  Steps(1);
  EXPECT_NEAR(lion.body->GetFloat("horizontal"), GetParam().horizontal, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LionSideStick,
                         ::testing::Values(SideCase{1.0f, 0.95f}, SideCase{-1.0f, -0.95f},
                                           SideCase{0.9f, 0.85f}, SideCase{0.0f, 0.0f}));

TEST_F(LionFixture, StickAt064StaysJustBelowTheRunBand) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  Axis("Vertical", 0.64f);
  Steps(1);
  EXPECT_LT(static_cast<double>(lion.body->GetFloat("vertical")), 0.6);
}

TEST_F(LionFixture, MouseXTurnsThatManyDegreesPerStepToTheRight) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  Axis("Mouse X", 0.5f);
  Steps(10);
  const engine::Vec3 f = lion.entity->transform().forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * engine::math::kRad2Deg, 5.0f, 1e-3f);  // +x is the lion's right
  EXPECT_FLOAT_EQ(lion.c->RotateSpeed, 0.5f);
  Axis("Mouse X", -1.0f);
  Steps(10);
  const engine::Vec3 g = lion.entity->transform().forward();
  EXPECT_NEAR(std::atan2(g.x, g.z) * engine::math::kRad2Deg, -5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(lion.c->RotateSpeed, 1.0f);
}

TEST_F(LionFixture, StaminaRegeneratesSevenPerSecondAndMayPassTheTopByLessThanOneStep) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  lion.c->Stamina = 99.9f;
  Steps(1);
  EXPECT_NEAR(lion.c->Stamina, 99.9f + 7.0f * kStep, 1e-4f);  // 100.04: not cut back
  Steps(5);
  EXPECT_NEAR(lion.c->Stamina, 99.9f + 7.0f * kStep, 1e-4f);
  lion.c->Stamina = 40;
  Seconds(1.0);
  EXPECT_NEAR(lion.c->Stamina, 47.0f, 1e-3f);
  EXPECT_NEAR(lion.staminaBar->fillAmount(), 0.47f, 1e-4f);
}

TEST_F(LionFixture, BarIsFullAtAHundredWhateverTheMaximum) {
  TestLion lion;
  Load([&](engine::Scene& s) {
    lion = BuildLion(s);
    lion.c->MaxStamina = 150;
  });
  EXPECT_FLOAT_EQ(lion.c->Stamina, 150.0f);
  EXPECT_FLOAT_EQ(lion.staminaBar->fillAmount(), 1.0f);
}

TEST_F(LionFixture, RunningToExhaustionCapsTheForwardValueUntilHalfStaminaIsBack) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  lion.c->Stamina = 0.3f;
  Axis("Vertical", 1.0f);
  Steps(1);  // 0.3 - 0.2 = 0.1: still running
  EXPECT_TRUE(lion.c->CanRun);
  EXPECT_NEAR(lion.body->GetFloat("vertical"), 0.95f, 1e-5f);
  Steps(1);  // 0.1 - 0.2 < 0: exhausted, and the same step pays back 7 x dt
  EXPECT_FALSE(lion.c->CanRun);
  EXPECT_NEAR(lion.c->Stamina, 0.1f - 0.2f + 0.14f, 1e-4f);
  EXPECT_FLOAT_EQ(lion.body->GetFloat("vertical"), 0.36f);

  // Still pushing into the band: the drain (10/s) outweighs the return (7/s), so
  // stamina hovers near zero and the cap stays.
  Seconds(4.0);
  EXPECT_FALSE(lion.c->CanRun);
  EXPECT_LT(lion.c->Stamina, 0.5f);
  EXPECT_FLOAT_EQ(lion.body->GetFloat("vertical"), 0.36f);

  // Letting go of the stick ends the drain; stamina climbs at 7/s to just past half.
  Axis("Vertical", 0.0f);
  Steps(1);
  EXPECT_FALSE(lion.c->useStamina);
  Axis("Vertical", 1.0f);
  while (lion.c->Stamina <= 50.0f) {
    Steps(1);
    ASSERT_FALSE(lion.c->CanRun);
    // useStamina stays false while exhausted: the band only keeps the old value.
    EXPECT_FALSE(lion.c->useStamina);
    EXPECT_FLOAT_EQ(lion.body->GetFloat("vertical"), 0.36f);
  }
  // The recovery step itself is still capped and adds nothing.
  const float before = lion.c->Stamina;
  Steps(1);
  EXPECT_TRUE(lion.c->CanRun);
  EXPECT_FLOAT_EQ(lion.c->Stamina, before);
  EXPECT_FLOAT_EQ(lion.body->GetFloat("vertical"), 0.36f);
  Steps(1);  // running again
  EXPECT_TRUE(lion.c->useStamina);
  EXPECT_NEAR(lion.body->GetFloat("vertical"), 0.95f, 1e-5f);
}

TEST_F(LionFixture, ExhaustedLionWithSmallDrainRecoversWhilePushing) {
  TestLion lion;
  Load([&](engine::Scene& s) {
    lion = BuildLion(s);
    lion.c->SReduceSpeed = 3;  // below the return of 7 per second
  });
  lion.c->Stamina = 0.01f;
  Axis("Vertical", 1.0f);
  Steps(1);
  ASSERT_FALSE(lion.c->CanRun);
  ASSERT_TRUE(lion.c->useStamina);
  Seconds(10.0);  // about +4 per second net
  EXPECT_GT(lion.c->Stamina, 35.0f);
  EXPECT_FALSE(lion.c->CanRun);
  Seconds(5.0);
  EXPECT_TRUE(lion.c->CanRun);
}

}  // namespace

namespace {

TEST_F(LionFixture, WhileHeldThePlayersKeysAreIgnoredButAScriptsHoldStillCounts) {
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  lion.c->HoldStill = true;
  engine::Input::SetDeviceAxis(engine::InputAxis::Vertical, engine::Input::kKeyboard, 1.0f);
  engine::Input::SetDeviceAxis(engine::InputAxis::MouseX, engine::Input::kMouse, 1.0f);
  Steps(5);
  EXPECT_EQ(lion.body->GetFloat("vertical"), 0.0f);
  EXPECT_EQ(lion.c->CamX, 0.0f);
  Axis("Vertical", 1.0f);
  Steps(1);
  EXPECT_NEAR(lion.body->GetFloat("vertical"), 0.95f, 1e-5f);
  lion.c->HoldStill = false;
  Steps(1);
  EXPECT_EQ(lion.c->CamX, 1.0f);
}

}  // namespace

namespace {

// A swipe turns the lion by its length: a full-width drag is a half turn, at every
// frame rate and however the drag is cut into events.
struct TurnCase {
  const char* what;
  double fps;
  float pixels;
  int frames;  // over which the drag is spread
  float degrees;
};

class LionSwipeTurn : public LionFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LionSwipeTurn, TurnsByTheDragsLength) {
  const TurnCase& c = GetParam();
  TestLion lion;
  Load([&](engine::Scene& s) { lion = BuildLion(s); });
  engine::SwipeAreaModel swipe(engine::SwipeAreaModel::kFullWidthSweep / 1280.0f);
  swipe.PointerDown(1, {0, 300});
  engine::InputSystem input;  // pays the look out after each fixed step, as in the game
  rt().AddSystem(&input);
  const double dt = 1.0 / c.fps;
  for (int f = 0; f < c.frames + static_cast<int>(c.fps); ++f) {
    if (f < c.frames) swipe.PointerMove(1, {c.pixels * static_cast<float>(f + 1) / c.frames, 300.0f});
    rt().RunFrame(dt);
  }
  const engine::Vec3 fwd = lion.entity->transform().forward();
  float yaw = std::atan2(fwd.x, fwd.z) * engine::math::kRad2Deg;
  rt().RemoveSystem(&input);
  if (c.degrees > 170.0f && yaw < 0.0f) yaw += 360.0f;
  EXPECT_NEAR(yaw, c.degrees, 0.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, LionSwipeTurn,
                         ::testing::Values(TurnCase{"full width at 15 fps", 15, 1280, 6, 180},
                                           TurnCase{"full width at 30 fps", 30, 1280, 12, 180},
                                           TurnCase{"full width at 60 fps", 60, 1280, 24, 180},
                                           TurnCase{"full width at 120 fps", 120, 1280, 48, 180},
                                           TurnCase{"full width in one event", 60, 1280, 1, 180},
                                           TurnCase{"a quarter width leftwards at 15 fps", 15, -320, 3, -45},
                                           TurnCase{"a quarter width leftwards at 120 fps", 120, -320, 60,
                                                    -45}));

}  // namespace
