// The guided tutorial's steps on a tiny scene: start-up, the checkpoints, the claw count
// checked after the frame, the goat, eating, jumping, the two fly presses, and the
// finish that unlocks the next level only once.
#include <string>

#include "FrontendFixture.h"
#include "game/level/GameManager.h"
#include "game/level/TimeManager.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Carries the parts a test needs out of the scene callback, which returns nothing. The scene owns
// what they point to, so they hold only while it is loaded.
struct TutorialParts {
  GameTutorial* tutorial = nullptr;
  GameManager* gm = nullptr;
  engine::AnimationStateMachine* goatMachine = nullptr;
};

// Builds one entity for each reference the tutorial is given here and wires it by hand. Nodes made
// by the helpers below start inactive, so a test that finds one active knows the tutorial, or the
// test itself, turned it on.
TutorialParts Build(engine::Scene& s) {
  TutorialParts p;
  p.gm = &s.CreateEntity("GameManager").AddComponent<GameManager>();
  engine::Entity& host = s.CreateEntity("Level1");
  GameTutorial& t = host.AddComponent<GameTutorial>();
  p.tutorial = &t;
  auto node = [&](const char* name, bool active = false) {
    engine::Entity& e = s.CreateEntity(name);
    e.SetActive(active);
    return &e;
  };
  // These need a real Button component, because Usable follows the component pointer without
  // checking it.
  auto button = [&](const char* name) {
    engine::Entity* e = node(name);
    e->AddComponent<engine::Button>();
    return e;
  };
  // The minimap marker is there so that a test can see it taken off a checkpoint once that
  // checkpoint has been reached.
  auto marked = [&](const char* name) {
    engine::Entity* e = node(name);
    e->AddComponent<engine::MinimapMarker>(engine::MarkerKind::Checkpoint);
    return e;
  };
  t.ObjectiveTextString = "Learn the ways of the lion.";
  t.ObjectivePanel = node("ObjectivePanel");
  t.ObjectiveText = &s.CreateEntity("ObjectiveText").AddComponent<engine::Text>();
  t.Joystick = node("Joystick");
  t.JoystickIntroImage = node("JoystickIntroImage");
  t.JoyStickHandImage = node("JoyStickHandImage");
  t.TutorialAttckButtons = node("TutorialAttckButtons");
  t.AttackButtonIntroImage = node("AttackButtonIntroImage");
  t.ClawAttackButton = button("ClawAttackButton");
  t.JumpButton = button("JumpButton");
  t.FlyButton = button("FlyButton");
  t.FireButton = button("FireButton");
  t.EatButton = button("EatButton");
  t.ClawButonCircleImage = node("ClawButonCircleImage");
  t.JumpButtonCircleImage = node("JumpButtonCircleImage");
  t.FireButtonCircle = node("FireButtonCircle");
  t.FlyButtonCircle = node("FlyButtonCircle");
  t.ObjectivePanelNextButton = node("ObjectivePanelNextButton");
  t.Trigger1st = marked("Trigger1st");
  t.Trigger2nd = marked("Trigger2nd");
  t.Trigger3rd = marked("Trigger3rd");
  t.FlyTrigger1 = marked("FlyTrigger1");
  t.FlyTrigger2 = marked("FlyTrigger2");
  t.FlyTrigger3 = marked("FlyTrigger3");
  t.GoToCheckPoint = node("GoToCheckPoint");
  engine::Entity* goat = marked("Goat");
  // The goat has its own animation machine, kept in the result so that the test can count how
  // often Death was triggered.
  p.goatMachine = &goat->AddComponent<engine::AnimationStateMachine>();
  p.goatMachine->DeclareTrigger("Death");
  t.Goat = goat;
  t.HomeTrigger = node("HomeTrigger");
  t.TutorialCompletePanel = node("TutorialCompletePanel");
  return p;
}

// An empty reference counts as off, so a forgotten wiring fails an expectation of being on instead
// of crashing.
bool On(const engine::Ref<engine::Entity>& e) { return e && e->activeSelf(); }
// Being usable is separate from being shown: the tutorial can leave a button on screen and only
// stop it from responding. The entity must exist and carry a Button.
bool Usable(const engine::Ref<engine::Entity>& e) {
  return e->GetComponent<engine::Button>()->interactable();
}

using TutorialStepsTest = FrontendFixture;

TEST_F(TutorialStepsTest, LeadsFromTheObjectiveToTheHuntingMessage) {
  // Static, and so set before the load, to be in place when the tutorial starts up.
  MainMenu::levelNumber = 1;
  TutorialParts p;
  Load(2, [&](engine::Scene& s) { p = Build(s); });
  Frames(1);
  GameTutorial& t = *p.tutorial;
  EXPECT_EQ(GameTutorial::Instance.Get(), &t);
  EXPECT_TRUE(On(t.ObjectivePanel));
  EXPECT_TRUE(On(t.TutorialAttckButtons));
  EXPECT_EQ(t.ObjectiveText->text(), "Learn the ways of the lion.");
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 1500.0f);

  t.ObjectivePanelOkButton();
  EXPECT_FALSE(On(t.ObjectivePanel));
  EXPECT_TRUE(On(t.JoystickIntroImage));
  t.JoystickIntroOkButton();
  EXPECT_FALSE(On(t.JoystickIntroImage));
  EXPECT_TRUE(On(t.JoyStickHandImage));
  EXPECT_TRUE(On(t.Joystick));
  EXPECT_TRUE(On(t.Trigger1st));
  EXPECT_TRUE(On(t.GoToCheckPoint));

  // The first checkpoint goes straight to the hunting message; the second and third
  // are skipped.
  t.TurnOnSecondTrigger();
  EXPECT_FALSE(On(t.Trigger1st));
  EXPECT_FALSE(On(t.JoyStickHandImage));
  EXPECT_FALSE(On(t.GoToCheckPoint));
  EXPECT_TRUE(On(t.ObjectivePanel));
  EXPECT_TRUE(On(t.ObjectivePanelNextButton));
  EXPECT_FALSE(On(t.Trigger2nd));
  EXPECT_FALSE(On(t.Trigger3rd));
  EXPECT_EQ(t.ObjectiveText->text(), " WELL DONE! Now It's Time To Hunt. Find Your Prey ");
  // The marker is looked for only after a frame, since its removal need not be complete when the
  // call returns. The checkpoint entity itself stays, merely inactive, so it can still be asked
  // for the component.
  Frames(1);
  EXPECT_EQ(t.Trigger1st->GetComponent<engine::MinimapMarker>(), nullptr);

  t.NextButtonFunctionOnObjectivePanel();
  EXPECT_FALSE(On(t.ObjectivePanel));
  EXPECT_TRUE(On(t.AttackButtonIntroImage));
  t.AttakIntroImageOkButton();
  EXPECT_FALSE(On(t.AttackButtonIntroImage));
  EXPECT_TRUE(On(t.Goat));
  EXPECT_TRUE(On(t.ClawAttackButton));
  EXPECT_TRUE(On(t.ClawButonCircleImage));
}

TEST_F(TutorialStepsTest, TheFireStepOpensAtTheEndOfTheFrameOfTheThirdClaw) {
  TutorialParts p;
  Load(2, [&](engine::Scene& s) { p = Build(s); });
  Frames(1);
  GameTutorial& t = *p.tutorial;
  t.OnClawAttackButtonPress();
  t.OnClawAttackButtonPress();
  // Two presses followed by a whole frame give the check its chance to run, which shows that it
  // holds out for the third.
  Frames(1);
  EXPECT_FALSE(On(t.FireButton));
  t.OnClawAttackButtonPress();
  EXPECT_FALSE(On(t.FireButton));  // not yet: the check comes after the frame's updates
  Frames(1);
  // The count reads 4 here, after three presses, so it must not be taken for the plain number of
  // presses.
  EXPECT_EQ(t.pressedForTests(), 4);
  EXPECT_TRUE(On(t.FireButton));
  EXPECT_TRUE(On(t.FireButtonCircle));
  EXPECT_FALSE(On(t.ClawButonCircleImage));
  EXPECT_FALSE(Usable(t.ClawAttackButton));
  // A fourth press never reopens it.
  t.OnClawAttackButtonPress();
  Frames(1);
  // From 4 to 5: the late press moves the count by exactly one.
  EXPECT_EQ(t.pressedForTests(), 5);
}

TEST_F(TutorialStepsTest, GoatEatingJumpingAndFlyingInTurn) {
  TutorialParts p;
  Load(2, [&](engine::Scene& s) { p = Build(s); });
  Frames(1);
  GameTutorial& t = *p.tutorial;
  // This test starts in the middle of the tutorial, so it switches on by hand what the earlier
  // steps would have shown. Without that, finding the joystick off after the goat's death would
  // prove nothing.
  t.Joystick->SetActive(true);
  t.Goat->SetActive(true);
  t.OnGoatDeth();
  EXPECT_EQ(p.goatMachine->triggerCount("Death"), 1);
  EXPECT_FALSE(On(t.Joystick));
  EXPECT_TRUE(On(t.EatButton));
  EXPECT_FALSE(Usable(t.FireButton));
  EXPECT_FALSE(Usable(t.ClawAttackButton));

  t.EatButtonFun();
  EXPECT_TRUE(On(t.Joystick));
  // The waits add up from the eat press: at 3.9 s the goat is still there and at 4.1 s it is gone,
  // together with the eat button. The jump button is still off at 4.9 s and on at 5.1 s, which
  // puts it about one second after the goat's removal.
  Seconds(3.9);
  EXPECT_TRUE(On(t.Goat));
  Seconds(0.2);
  EXPECT_FALSE(On(t.Goat));
  EXPECT_FALSE(On(t.EatButton));
  Seconds(0.8);
  EXPECT_FALSE(On(t.JumpButton));
  Seconds(0.2);
  EXPECT_TRUE(On(t.JumpButton));
  EXPECT_TRUE(On(t.JumpButtonCircleImage));

  t.OnJumpButtonPress();
  EXPECT_FALSE(Usable(t.JumpButton));
  EXPECT_FALSE(On(t.JumpButtonCircleImage));
  // Checks at 2.9 s and 3.1 s bracket a delay of three seconds between the jump press and the fly
  // button.
  Seconds(2.9);
  EXPECT_FALSE(On(t.FlyButton));
  Seconds(0.2);
  EXPECT_TRUE(On(t.FlyButton));
  EXPECT_TRUE(On(t.FlyButtonCircle));

  // Take-off.
  t.ONFlyButtonClick();
  // One handler serves both fly presses. The first shows the air checkpoint and locks the button;
  // the second, further down, shows the home trigger instead.
  EXPECT_TRUE(t.flyiedForTests());
  EXPECT_FALSE(Usable(t.FlyButton));
  EXPECT_FALSE(On(t.FlyButtonCircle));
  EXPECT_TRUE(On(t.FlyTrigger1));
  EXPECT_TRUE(On(t.GoToCheckPoint));
  // The first air checkpoint unlocks the landing at once.
  t.FlyTrigger1st();
  EXPECT_FALSE(On(t.FlyTrigger1));
  EXPECT_FALSE(On(t.FlyTrigger3));
  EXPECT_FALSE(On(t.GoToCheckPoint));
  // The button must respond again here, or the player could take off but never land.
  EXPECT_TRUE(Usable(t.FlyButton));
  EXPECT_TRUE(On(t.FlyButtonCircle));
  // Landing.
  t.ONFlyButtonClick();
  EXPECT_FALSE(Usable(t.FlyButton));
  EXPECT_FALSE(On(t.FlyButtonCircle));
  EXPECT_TRUE(On(t.HomeTrigger));
}

// The stored number goes up only when it equals the level just finished. With level 1, a stored 1
// becomes 2, while a stored 4 stays 4, so replaying an early level neither lowers nor raises the
// progress.
TEST_F(TutorialStepsTest, FinishUnlocksTheNextLevelOnlyWhenItEqualsTheLevelAndRunsOnce) {
  struct Case {
    int stored;
    int after;
  };
  for (const Case c : {Case{1, 2}, Case{4, 4}}) {
    // Both cases share one test body, so each starts over. This comes before the level number and
    // the stored value are set, so that starting over cannot undo them.
    Fresh();
    MainMenu::levelNumber = 1;
    engine::PrefStore::SetInt("lvlunlock", c.stored);
    TutorialParts p;
    Load(2, [&](engine::Scene& s) { p = Build(s); });
    Frames(1);
    GameTutorial& t = *p.tutorial;
    // Shown by hand, as the flying steps that normally reveal it are skipped; it has to be on for
    // its disappearance to mean something.
    t.HomeTrigger->SetActive(true);
    t.ONTutorialCompleteTrigger();
    EXPECT_TRUE(p.gm->IsCompleted);
    EXPECT_FALSE(On(t.HomeTrigger));
    // 4.9 s and then 5.1 s bracket the five seconds between the trigger and the completion panel.
    Seconds(4.9);
    EXPECT_FALSE(On(t.TutorialCompletePanel));
    Seconds(0.2);
    EXPECT_TRUE(On(t.TutorialCompletePanel));
    EXPECT_EQ(engine::PrefStore::GetInt("lvlunlock"), c.after) << c.stored;
    // A second entry does nothing.
    t.TutorialCompletePanel->SetActive(false);
    // The panel was hidden by hand so that a second showing would be noticed, and 6 s outlasts the
    // five-second delay. The stored number alone could not reveal a second run: after the first
    // case it is 2, which no longer equals level 1.
    t.ONTutorialCompleteTrigger();
    Seconds(6.0);
    EXPECT_FALSE(On(t.TutorialCompletePanel));
    EXPECT_EQ(engine::PrefStore::GetInt("lvlunlock"), c.after);
  }
}

}  // namespace
