// The countdown: its clock format, ticking only while running, and time-up failing a
// level or ending free roam.
#include "tests/game/AnimalFixture.h"

namespace {

struct ClockCase {
  float seconds;
  const char* shown;
};

struct Clock : ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, FormatsMinutesAndSeconds) {
  EXPECT_EQ(TimeManager::ConvertTime(GetParam().seconds), GetParam().shown) << GetParam().seconds;
}

// Fractions are cut, not rounded: 125.7 is 125 whole seconds, shown as 02 : 05, and 599.9 stays at
// 09 : 59.
INSTANTIATE_TEST_SUITE_P(Examples, Clock,
                         ::testing::Values(ClockCase{125.7f, "02 : 05"}, ClockCase{59.9f, "00 : 59"},
                                           ClockCase{600.0f, "10 : 00"}, ClockCase{1500.0f, "25 : 00"},
                                           ClockCase{299.98f, "04 : 59"}, ClockCase{599.9f, "09 : 59"},
                                           ClockCase{0.5f, "00 : 00"}, ClockCase{9.0f, "00 : 09"},
                                           ClockCase{70.0f, "01 : 10"}));

// A level UI with its failure panel and end title, and one timer. The tests steer the countdown
// through TimeManager's static fields, which they set after Build.
struct Countdown : AnimalFixture {
  TestUi ui;
  TimeManager* timer = nullptr;
  engine::Text* clock = nullptr;
  engine::Entity* failedPanel = nullptr;
  engine::Text* endText = nullptr;

  void Build() {
    Load(BuildSounds);
    ui = Ui();
    failedPanel = &scene->CreateEntity("LevelFailedPanel");
    failedPanel->SetActive(false);
    ui.ui->LevelFailedPanel = failedPanel;
    endText = &scene->CreateEntity("LevelCompleteText").AddComponent<engine::Text>();
    ui.ui->LevelCompleteText = endText;
    scene->CreateEntity("GameManager").AddComponent<GameManager>();
    engine::Entity& t = scene->CreateEntity("TimeManager");
    timer = &t.AddComponent<TimeManager>();
    clock = &scene->CreateEntity("TimerText").AddComponent<engine::Text>();
    timer->TimerText = clock;
    Steps(1);
  }
};

// Zero counts as time up only while the clock runs. Here it is stopped, so no 50 coins are paid,
// and 120 is neither reduced nor copied into RemainingTime.
TEST_F(Countdown, StandsStillUntilStartedAndIgnoresZeroWhileStopped) {
  Build();
  TimeManager::TotalTime = 0.0f;
  Seconds(1.0);
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 0);  // no failure paid
  TimeManager::TotalTime = 120.0f;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 120.0f);
  EXPECT_FLOAT_EQ(TimeManager::RemainingTime, 0.0f);
}

TEST_F(Countdown, TicksWhileRunningAndKeepsTheLastTickAsRemainingTime) {
  Build();
  TimeManager::TotalTime = 125.9f;
  TimeManager::IstimeStart = true;
  Seconds(1.0);
  EXPECT_NEAR(TimeManager::TotalTime, 124.9f, 1e-3f);
  EXPECT_FLOAT_EQ(TimeManager::RemainingTime, TimeManager::TotalTime);
  EXPECT_EQ(clock->text(), "02 : 04");
  // A zero time scale freezes the countdown although the steps go on.
  engine::Time::SetTimeScale(0.0f);  // paused
  Seconds(1.0);
  EXPECT_NEAR(TimeManager::TotalTime, 124.9f, 1e-3f);
  // The scale is shared static state, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(Countdown, TimeUpInALevelFailsItAndPaysFifty) {
  Build();
  TimeManager::TotalTime = 1.5f;
  TimeManager::IstimeStart = true;
  // Time is up before the full 1.5 seconds have passed: 0.6 seconds in, 0.9 would be left, yet the
  // clock has already stopped at 0. RemainingTime keeps the last tick, which is why it lies above
  // 0 and at most at 1.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 0.0f);
  EXPECT_FALSE(TimeManager::IstimeStart);
  EXPECT_GT(TimeManager::RemainingTime, 0.0f);
  EXPECT_LE(TimeManager::RemainingTime, 1.0f);
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 50);
  Seconds(5.1);
  EXPECT_TRUE(failedPanel->activeSelf());
}

TEST_F(Countdown, TimeUpInFreeRoamEndsTheRunAsTimeUp) {
  Build();
  engine::PrefStore::SetInt("ModeToPlay", 1);
  TimeManager::TotalTime = 1.2f;
  TimeManager::IstimeStart = true;
  Seconds(0.3);
  EXPECT_FALSE(TimeManager::IstimeStart);
  // The title comes first, with the coins still unpaid at 1.4 seconds; without kills the run then
  // pays the floor of 50 by 6.4 seconds.
  Seconds(1.1);
  EXPECT_EQ(endText->text(), "TIME's UP");
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 0);
  Seconds(5.0);
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 50);
}

}  // namespace
