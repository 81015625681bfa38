// The frame-rate readout: the truncated rate of the last real frame, written on each
// fixed step, so a pause freezes the text but not the measure.
#include <gtest/gtest.h>

#include "game/diag/FPSCount.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {

struct FrameCase {
  double seconds;
  const char* shown;
};

struct FpsFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  FPSCount* counter = nullptr;
  engine::Text* text = nullptr;

  void SetUp() override {
    auto& rt = engine::Runtime::Get();
    rt.scenes().Register(0, {"fps", nullptr, [this](engine::Scene& s, const std::shared_ptr<void>&) {
                               text = &s.CreateEntity("FPS").AddComponent<engine::Text>();
                               counter = &s.CreateEntity("FPSCount").AddComponent<FPSCount>();
                               counter->FPS = text;
                             }});
    rt.scenes().LoadSceneImmediately(0);
  }
  static void Run(double dt, int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Get().RunFrame(dt);
  }
};

struct FrameRate : FpsFixture, ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameRate, ShowsTheTruncatedRateOfTheLastFrame) {
  Run(GetParam().seconds, 20);
  EXPECT_EQ(text->text(), GetParam().shown) << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameRate,
                         ::testing::Values(FrameCase{0.02, "50 FPS"}, FrameCase{0.016, "62 FPS"},
                                           FrameCase{1.0 / 60.0, "60 FPS"}, FrameCase{1.0 / 30.0, "30 FPS"},
                                           FrameCase{1.0 / 144.0, "144 FPS"}, FrameCase{0.1, "10 FPS"},
                                           FrameCase{0.017, "58 FPS"}));

TEST_F(FpsFixture, PauseFreezesTheTextButNotTheMeasure) {
  Run(1.0 / 60.0, 10);
  ASSERT_EQ(text->text(), "60 FPS");
  engine::Time::SetTimeScale(0.0f);
  Run(0.025, 10);
  EXPECT_EQ(counter->avgFrameRate, 40);
  EXPECT_EQ(text->text(), "60 FPS");
  engine::Time::SetTimeScale(1.0f);
  Run(0.025, 1);
  EXPECT_EQ(text->text(), "40 FPS");
}

}  // namespace
