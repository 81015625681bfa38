// The lion stats panel: figures as text every frame, bars pinned to their values, and
// one roar 1.9 s after each showing.
#include "FrontendFixture.h"
#include "game/lion/PlayerStatus.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

struct StatusParts {
  engine::Entity* lion = nullptr;
  PlayerStatus* status = nullptr;
  engine::AnimationStateMachine* machine = nullptr;
  engine::Text* walk = nullptr;
  engine::Text* jump = nullptr;
  engine::Slider* walkBar = nullptr;
};

// The lion is switched off at the end, so a test decides when the first showing, and with it the
// roar's delay, begins. Only the walk and jump figures and the walk bar are wired.
StatusParts Build(engine::Scene& s) {
  StatusParts p;
  p.walk = &s.CreateEntity("WalkSpeed").AddComponent<engine::Text>();
  p.jump = &s.CreateEntity("JumpForce").AddComponent<engine::Text>();
  p.walkBar = &s.CreateEntity("WalkSpeedSlider").AddComponent<engine::Slider>(0.0f, 1.0f, 0.0f);
  p.lion = &s.CreateEntity("Lion");
  p.machine = &p.lion->AddComponent<engine::AnimationStateMachine>();
  p.machine->DeclareBool("Roar");
  p.status = &p.lion->AddComponent<PlayerStatus>();
  p.status->WalkSpeed = p.walk;
  p.status->JumpForce = p.jump;
  p.status->WalkSpeedSlider = p.walkBar;
  p.status->WalkSpeedNum = 12.0f;
  p.status->JumpForceNum = 3.5f;
  p.status->MaxWalkspeedSliderValue = 0.4f;
  p.lion->SetActive(false);
  return p;
}

using PlayerStatusTest = FrontendFixture;

// 0.1 has no exact float form, so this pins the shortest text that stands for the value, not its
// full expansion. 130 guards the zero that belongs to a whole number.
TEST(PlayerStatusFigures, ShortestDecimalText) {
  EXPECT_EQ(PlayerStatus::FigureText(12.0f), "12");
  EXPECT_EQ(PlayerStatus::FigureText(3.5f), "3.5");
  EXPECT_EQ(PlayerStatus::FigureText(0.1f), "0.1");
  EXPECT_EQ(PlayerStatus::FigureText(130.0f), "130");
}

// The bar and the text are overwritten by hand after the first frame; one more frame must restore
// both.
TEST_F(PlayerStatusTest, WritesFiguresAndSnapsBarsBackEveryFrame) {
  StatusParts p;
  Load(1, [&](engine::Scene& s) { p = Build(s); });
  p.lion->SetActive(true);
  Frames(1);
  EXPECT_EQ(p.walk->text(), "12 ");  // walking and running figures end in a space
  EXPECT_EQ(p.jump->text(), "3.5");
  EXPECT_FLOAT_EQ(p.walkBar->value(), 0.4f);
  p.walkBar->SetValue(0.9f);
  p.walk->SetText("x");
  Frames(1);
  EXPECT_FLOAT_EQ(p.walkBar->value(), 0.4f);
  EXPECT_EQ(p.walk->text(), "12 ");
}

TEST_F(PlayerStatusTest, RoarsOnce1point9SecondsAfterEachShowingAndNotIfHiddenSooner) {
  StatusParts p;
  Load(1, [&](engine::Scene& s) { p = Build(s); });
  p.lion->SetActive(true);
  Seconds(1.8);
  EXPECT_FALSE(p.machine->GetBool("Roar"));
  Seconds(0.2);
  EXPECT_TRUE(p.machine->GetBool("Roar"));
  // Hidden: the roar goes off; shown and hidden again within 1.9 s: no roar.
  p.lion->SetActive(false);
  EXPECT_FALSE(p.machine->GetBool("Roar"));
  p.lion->SetActive(true);
  Seconds(1.0);
  p.lion->SetActive(false);
  p.lion->SetActive(true);
  // 2.5 s have passed since the earlier showing but 1.5 s since the latest, so a timer that
  // survived hiding would have roared by now. The further 0.5 s brings the latest showing to 2.0
  // s, past the delay.
  Seconds(1.5);
  EXPECT_FALSE(p.machine->GetBool("Roar"));
  Seconds(0.5);
  EXPECT_TRUE(p.machine->GetBool("Roar"));
}

}  // namespace
