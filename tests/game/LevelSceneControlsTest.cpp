// The level scene's controls: where the on-screen buttons sit on a phone, what each
// one calls, and the keys and gamepad buttons that press them.
#include <cmath>
#include <string>
#include <vector>

#include "LevelSceneTestFixture.h"
#include "game/ads/RewardedVideo.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/lion/BlendTreeController.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using engine::Entity;

// By path: the tutorial's own buttons in level 1's world share some of these names.
const char* const kActionButtons[] = {"AttackButtons/AttackButton", "AttackButtons/JumpButton",
                                      "AttackButtons/FireButton",   "AbilityButtons/FlyButton",
                                      "AbilityButtons/EatButton",   "AbilityButtons/DrinkButton"};

// A screen size in pixels, handed to UiScreen::SetSize before the scene is built.
struct ScreenCase {
  int width, height;
};

// The fixture brings the scene helpers and the once-prepared world, and WithParamInterface brings
// GetParam(). Each screen case therefore runs as a test of its own, with its own engine and a
// freshly built scene.
class LevelSceneLayoutTest : public LevelSceneFixture, public ::testing::WithParamInterface<ScreenCase> {};

// On a 16:9 phone, a 20:9 phone and a 4:3 tablet: every action button is thumb-sized,
// fully on screen, clear of its neighbours and of the joystick's zone.
TEST_P(LevelSceneLayoutTest, ActionButtonsAreThumbSizedAndApart) {
  // The size goes in before Load, so the interface is built and laid out for this screen from its
  // first frame. The fixture's TearDown puts 1280 by 720 back, which keeps one case from changing
  // the layout that later tests see.
  engine::UiScreen::SetSize(GetParam().width, GetParam().height);
  Load(3, 0);
  // The edges are checked against the canvas's own size rather than GetParam(), because the button
  // rectangles are canvas rectangles too.
  const engine::Vec2 canvas = Ui().JoyStick->GetComponent<engine::RectTransform>()->canvas()->size();
  std::vector<engine::UiRect> rects;
  for (const char* name : kActionButtons) {
    const engine::UiRect r = engine::RectTransform::CanvasRectOf(*One(name));
    EXPECT_GE(r.w, 96.0f) << name;
    EXPECT_GE(r.h, 96.0f) << name;
    EXPECT_GE(r.x, 0.0f) << name;
    EXPECT_GE(r.y, 0.0f) << name;
    // The hundredth of a unit allows for float rounding when a button ends exactly at the canvas
    // edge.
    EXPECT_LE(r.x + r.w, canvas.x + 0.01f) << name;
    EXPECT_LE(r.y + r.h, canvas.y + 0.01f) << name;
    rects.push_back(r);
  }
  // Round buttons: the gap between two discs is the centre distance less both radii.
  for (size_t i = 0; i < rects.size(); ++i) {
    // Starting j at i + 1 compares each pair once and never a button with itself: six buttons give
    // 15 pairs.
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const engine::Vec2 a = rects[i].center(), b = rects[j].center();
      // The width serves as the diameter. Two buttons 100 wide with centres 130 apart leave 130 -
      // 50 - 50 = 30, which passes; centres 120 apart leave 20, which is under the 24 required.
      const float gap = std::hypot(a.x - b.x, a.y - b.y) - rects[i].w * 0.5f - rects[j].w * 0.5f;
      EXPECT_GE(gap, 24.0f) << kActionButtons[i] << " / " << kActionButtons[j];
    }
  }
  const engine::UiRect stick = engine::RectTransform::CanvasRectOf(*One("JoyStick"));
  for (size_t i = 0; i < rects.size(); ++i) {
    // Each button has to start at or beyond the zone's right edge whatever its height on the
    // screen, so a button directly above the joystick fails as well.
    EXPECT_GE(rects[i].x, stick.x + stick.w) << kActionButtons[i] << " sits in the joystick's zone";
  }
  // The pause button is reachable too, and out of the way of the mini-map.
  const engine::UiRect pause = engine::RectTransform::CanvasRectOf(*One("PauseButton"));
  const engine::UiRect map = engine::RectTransform::CanvasRectOf(*One("MiniMap"));
  EXPECT_GE(pause.w, 80.0f);
  // Only the horizontal order is tested: the pause button must end to the left of where the map
  // begins.
  EXPECT_LT(pause.x + pause.w, map.x);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSceneLayoutTest,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{2400, 1080},
                                           ScreenCase{1024, 768}));

TEST_F(LevelSceneFixture, AttackButtonsAskTheLionAndStartTheirCoolDowns) {
  Load(3, 0);
  ASSERT_TRUE(Click("StartTimer"));
  engine::AnimationStateMachine* body = BlendTreeController::Instance->bodyStateMachine.Get();
  ASSERT_NE(body, nullptr);
  const struct {
    const char* button;
    const char* fill;
    const char* trigger;
  } kCases[] = {{"AttackButtons/JumpButton", "JumpFillImg", "Jump"},
                {"AttackButtons/FireButton", "FireFillImg", "FireAttack"}};
  for (const auto& c : kCases) {
    // The count is read just before the click and must rise by exactly one, so a click that
    // triggers twice fails as surely as one that does nothing.
    const int before = body->triggerCount(c.trigger);
    ASSERT_TRUE(Click(c.button)) << c.button;
    EXPECT_EQ(body->triggerCount(c.trigger), before + 1) << c.button;
    // No frame has run since the click, so the button has to be locked and its fill image shown
    // within the click itself.
    EXPECT_FALSE(Get<engine::Button>(c.button)->interactable()) << c.button;
    EXPECT_TRUE(One(c.fill)->activeSelf()) << c.fill;
  }
  ASSERT_TRUE(Click("AttackButton"));
  EXPECT_FALSE(Get<engine::Button>("AttackButton")->interactable());
  // At 60 frames a second this is 72 frames, enough for the claw's cool-down to finish.
  Seconds(1.2);
  EXPECT_TRUE(Get<engine::Button>("AttackButton")->interactable());
  EXPECT_FALSE(One("AttackFillImg")->activeSelf());
  // Fire was clicked before the claw and is still locked after the same 72 frames. Its cool-down
  // is the longer one, and the claw becoming ready must not release it.
  EXPECT_FALSE(Get<engine::Button>("AttackButtons/FireButton")->interactable());
}

TEST_F(LevelSceneFixture, ClawAndJumpHoldTheButtonBridgeWhileDown) {
  Load(3, 0);
  auto* bridge = Get<engine::AnimationStateMachine>("LionController");
  ASSERT_NE(bridge, nullptr);
  // All seven names must exist as Bool parameters, although the cases below drive only ClawAttack
  // and Jump.
  for (const char* b : {"Forward", "BackWard", "Jump", "Right", "Left", "Run", "ClawAttack"}) {
    EXPECT_TRUE(bridge->HasParameter(b, engine::AnimParameterKind::Bool)) << b;
  }
  const struct {
    const char* button;
    const char* parameter;
  } kCases[] = {{"AttackButton", "ClawAttack"}, {"AttackButtons/JumpButton", "Jump"}};
  for (const auto& c : kCases) {
    auto* button = Get<engine::Button>(c.button);
    // Press and Release are called separately, where Click would hide the moment in between. The
    // parameter must be true while the button is held and false straight after release, with no
    // frame run to help it along.
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(bridge->GetBool(c.parameter)) << c.button;
    ASSERT_TRUE(button->Release());
    EXPECT_FALSE(bridge->GetBool(c.parameter)) << c.button;
  }
}

TEST_F(LevelSceneFixture, FlyButtonLeavesTheGroundCamera) {
  Load(3, 0);
  ASSERT_TRUE(Click("AbilityButtons/FlyButton"));
  EXPECT_FALSE(Get<engine::Button>("AbilityButtons/FlyButton")->interactable());
  // VirtucalCam refers to a component, so the check goes through its entity: the whole camera
  // object is switched off, and already within the click.
  EXPECT_FALSE(Gm().VirtucalCam->entity().activeSelf());
  EXPECT_TRUE(One("FlyFillImg")->activeSelf());
}

TEST_F(LevelSceneFixture, StartPanelConfirmClosesItAndStartsTheCountdown) {
  Load(3, 0);
  // Checked first, since finding the panel closed later would prove nothing if it had never been
  // open.
  ASSERT_TRUE(One("StartObjectivePanel")->activeSelf());
  ASSERT_TRUE(Click("StartTimer"));
  EXPECT_FALSE(One("StartObjectivePanel")->activeSelf());
  EXPECT_TRUE(TimeManager::IstimeStart);
}

TEST_F(LevelSceneFixture, FreeRoamConfirmSetsFiveMinutes) {
  // Mode 1 is free roam; the other tests in this file load mode 0.
  Load(7, 1);
  ASSERT_TRUE(Click("OnfreeModeStartOkButton"));
  EXPECT_FALSE(One("FreeModeObjectivePanel")->activeSelf());
  EXPECT_TRUE(TimeManager::IstimeStart);
  // Five minutes are 5 * 60 = 300 seconds. No frame runs between the click and this check, so the
  // countdown has not yet taken anything off.
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 300.0f);
}

TEST_F(LevelSceneFixture, TaskButtonsShowTheirMessages) {
  Load(3, 0);
  ASSERT_TRUE(Click("StartTimer"));
  ASSERT_TRUE(Click("OnTask1ButtonClick"));
  EXPECT_TRUE(One("TaskDetailPanel")->activeSelf());
  // The text is compared with the running level's own objective, so rewording a level does not
  // break the test.
  EXPECT_EQ(Get<engine::Text>("TaskdetailsText")->text(), LevelObjectivesChecker::Instance->ObjectiveText);
  // 132 frames with no further click: the message panel has to close by itself within that time.
  Seconds(2.2);
  EXPECT_FALSE(One("TaskDetailPanel")->activeSelf());
  // This button is off when a level starts, so the test switches it on by hand instead of playing
  // through the first task.
  One("TaskButton2")->SetActive(true);
  ASSERT_TRUE(Click("TaskButton2"));
  EXPECT_EQ(Get<engine::Text>("TaskdetailsText")->text(), " Go To Your Cave ");
}

TEST_F(LevelSceneFixture, PauseAndResume) {
  Load(3, 0);
  ASSERT_TRUE(Click("StartTimer"));
  ASSERT_TRUE(Click("PauseButton"));
  EXPECT_TRUE(One("PausePanel")->activeSelf());
  // An exact comparison is fine here, as 0 and 1 have exact float values.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(Click("ResumeButton"));
  EXPECT_FALSE(One("PausePanel")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Each way out: the menu at once, or this scene again behind the loading screen.
TEST_F(LevelSceneFixture, EndPanelControlsLeaveTheLevel) {
  const struct {
    const char* panel;
    const char* button;
    bool loadingScreen;
    // Only the next-level button moves the number on, from 3 to 4; going home or restarting keeps
    // 3.
    int levelAfter;
  } kCases[] = {{"LevelCompletePanel", "LevelCompletePanel/HomeButton", false, 3},
                {"LevelCompletePanel", "NextLevelButton", true, 4},
                {"LevelFailedPanel", "LevelFailedPanel/RestartButton", true, 3},
                {"FreeModeCompletePanel", "FreeModeCompletePanel/RestartButton", true, 3},
                {"PausePanel", "PausePanel/HomeButton", false, 3}};
  for (const auto& c : kCases) {
    // The case before leaves the level on its way out and may have changed the level number, so
    // each row starts again on a new runtime.
    Fresh();
    Load(3, 0);
    // The panel is opened directly, which lets its buttons be clicked without winning, losing or
    // pausing first.
    One(c.panel)->SetActive(true);
    ASSERT_TRUE(Click(c.button)) << c.button;
    EXPECT_EQ(One("LoadingScreen")->activeSelf(), c.loadingScreen) << c.button;
    // The two home rows need a scene switch already pending here. For the rows with a loading
    // screen the flag alone satisfies the check, so nothing is said about when their switch is
    // requested.
    EXPECT_TRUE(rt().scenes().switchPending() || c.loadingScreen) << c.button;
    EXPECT_EQ(MainMenu::levelNumber, c.levelAfter) << c.button;
    // Holds for every way out, so the scene that follows does not start with time stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

TEST_F(LevelSceneFixture, DoublingButtonsAskForTheDoubledReward) {
  for (const char* panel : {"LevelCompletePanel", "LevelFailedPanel", "FreeModeCompletePanel"}) {
    Fresh();
    Load(3, 0);
    One(panel)->SetActive(true);
    // Each of the three panels has a ShowRewardedVideo button, so the panel's name is needed to
    // find just one.
    ASSERT_TRUE(Click(std::string(panel) + "/ShowRewardedVideo")) << panel;
    ASSERT_TRUE(RewardedVideo::Instance) << panel;
    EXPECT_EQ(RewardedVideo::Instance->rewardNumForTests(), 1) << panel;
  }
}

// --- keys and gamepad buttons ---

void Tap(engine::KeyCode key) {
  // Both edges arrive before the next frame, so the key is already up when that frame runs. A tap
  // this short must still count as a press.
  engine::Input::FeedKey(key, true);
  engine::Input::FeedKey(key, false);
}

TEST_F(LevelSceneFixture, KeysPressTheActionButtonsWithTheirCoolDowns) {
  Load(3, 0);
  ASSERT_TRUE(Click("StartTimer"));
  const struct {
    engine::KeyCode key;
    const char* button;
  } kCases[] = {{engine::KeyCode::J, "AttackButton"},
                {engine::KeyCode::Space, "AttackButtons/JumpButton"},
                {engine::KeyCode::K, "AttackButtons/FireButton"},
                {engine::KeyCode::F, "AbilityButtons/FlyButton"}};
  for (const auto& c : kCases) {
    Tap(c.key);
    // Fed keys are acted on when a frame runs, unlike Click, which answers at once. One frame is
    // also far too short for a cool-down to end, so a button that was pressed still shows as
    // locked.
    Frames(1);
    EXPECT_FALSE(Get<engine::Button>(c.button)->interactable()) << c.button;
  }
}

TEST_F(LevelSceneFixture, KeysOnlyReachTheOpenPanel) {
  Load(3, 0);
  ASSERT_TRUE(One("StartObjectivePanel")->activeSelf());
  Tap(engine::KeyCode::J);
  Frames(1);
  EXPECT_TRUE(Get<engine::Button>("AttackButton")->interactable()) << "the claw fired behind the panel";
  // Return has the same effect as clicking StartTimer: the panel closes and the countdown begins.
  Tap(engine::KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(One("StartObjectivePanel")->activeSelf());
  EXPECT_TRUE(TimeManager::IstimeStart);
  // Escape pauses, and pressed again resumes (never both in one press).
  Tap(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(One("PausePanel")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Frames go on running while the time scale is 0, and key handling must not depend on scaled
  // time, or the game could not be resumed from the keyboard.
  Tap(engine::KeyCode::Escape);
  Frames(1);
  EXPECT_FALSE(One("PausePanel")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
