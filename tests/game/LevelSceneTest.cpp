// The level scene as built: every manager field set, the names scripts rely on, what
// is on and off when a level, free roam or the tutorial starts.
#include <string>

#include "LevelSceneTestFixture.h"
#include "game/ads/AdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/diag/FPSCount.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/RotateCam.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/minimap/Minimap.h"
#include "platform/nav/NavigationService.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using engine::Entity;

TEST_F(LevelSceneFixture, PreparedWorldHasLionsAndANavigationMesh) {
  ASSERT_TRUE(Data());
  // ChosenLionIsTheOneSwitchedOn picks the lion at index 1, so the shipped data needs two at
  // least.
  EXPECT_GE(Data()->lions.size(), 2u);
  EXPECT_TRUE(Data()->navMesh);
  Load(3, 0);
  // The mesh in the prepared data must also reach the navigation service of the scene built from
  // it.
  EXPECT_TRUE(scene().Service<engine::NavigationService>().hasNavMesh());
}

// The shipped world's navigation mesh builds without a word from the navigation
// library (it used to drop broken detail triangles, with a warning each, every load).
TEST_F(LevelSceneFixture, ShippedWorldNavMeshBuildsWithoutLibraryWarnings) {
  // The world is prepared again here instead of using Data(). The shared preparation ran in
  // SetUpTestSuite, and SetUp has cleared the log since, so its messages can no longer be read.
  engine::LoadProgress progress;
  auto data = scenes::PrepareLevelScene(progress, DataDir() + "/lions.toml");
  ASSERT_TRUE(data && data->navMesh);
  // The search covers every line kept since SetUp, whatever its level, and one mention of the
  // library's name is enough to fail.
  for (const std::string& line : engine::Log::Lines())
    EXPECT_EQ(line.find("Recast"), std::string::npos) << line;
}

TEST_F(LevelSceneFixture, EveryInterfaceFieldIsSet) {
  Load(3, 0);
  // Ui() dereferences the instance, so this has to stop the test first when there is none.
  ASSERT_TRUE(GameUIManager::Instance);
  GameUIManager& ui = Ui();
  const engine::Ref<Entity> entities[] = {
      ui.JoyStick,           ui.AbilityButtons,      ui.PausePanel,          ui.FreeModeCompletePanel,
      ui.LevelCompletePanel, ui.LevelFailedPanel,    ui.StartObjectivePanel, ui.FreeModeObjectivePanel,
      ui.TaskDetailPanel,    ui.TaskButtons,         ui.TaskButton2,         ui.AttackButtons,
      ui.FlyingSlider,       ui.HealthTextContainer, ui.killTextContainer,   ui.LoadingScreen,
      ui.NextLevelButton,    ui.Cointextcontainer};
  for (const auto& e : entities) EXPECT_TRUE(e);
  const engine::Ref<engine::Text> texts[] = {
      ui.LevelCompleteText,        ui.TotalRewardText, ui.FreeMTotalReward,   ui.LevelFailRewardText,
      ui.StartObjectiveText,       ui.TaskdetailsText, ui.HealthIncreaseText, ui.KillText,
      ui.LoadingScreenPercentText, ui.cointext};
  for (const auto& t : texts) EXPECT_TRUE(t);
  EXPECT_TRUE(ui.FlyButton);
  EXPECT_TRUE(ui.FlyFillImg);
  EXPECT_TRUE(ui.LoadingBarFillingImage);
  EXPECT_NE(ui.FlyUp, nullptr);
  EXPECT_NE(ui.FlyDown, nullptr);
  // Up and down must be two different objects; wiring both fields to the same one would pass the
  // two checks above.
  EXPECT_NE(ui.FlyUp, ui.FlyDown);
  EXPECT_GT(ui.FixedReward, 0);

  // One showcase camera and blood effect per lion, in the lions' order.
  const size_t lions = Data()->lions.size();
  // ASSERT rather than EXPECT, because the loop below indexes both lists by lion and a shorter
  // list would be read past its end.
  ASSERT_EQ(ui.AnimatedCameras.size(), lions);
  ASSERT_EQ(ui.BloodEffect.size(), lions);
  for (size_t i = 0; i < lions; ++i) {
    Entity* cam = ui.AnimatedCameras[i].Get();
    ASSERT_TRUE(cam);
    EXPECT_FALSE(cam->activeSelf());
    // The camera hangs under the lion with the same index, so it moves with that lion. This is
    // also what ties the order of AnimatedCameras to the order of Player.
    EXPECT_EQ(cam->parent(), Gm().Player[i].Get());
    ASSERT_NE(cam->GetChild(0), nullptr);
    // The first child carries both the orbit script and the camera itself. The script starts
    // disabled and the parent starts switched off, so neither acts until the showcase is wanted.
    auto* orbit = cam->GetChild(0)->GetComponent<RotateCam>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_FALSE(orbit->enabled());
    EXPECT_NE(cam->GetChild(0)->GetComponent<engine::Camera>(), nullptr);
    ASSERT_TRUE(ui.BloodEffect[i]);
    EXPECT_FALSE(ui.BloodEffect[i]->activeSelf());
  }
}

TEST_F(LevelSceneFixture, EveryLevelManagerFieldIsSet) {
  Load(3, 0);
  ASSERT_TRUE(GameManager::instance);
  GameManager& gm = Gm();
  EXPECT_EQ(gm.Player.size(), Data()->lions.size());
  // One world for each level number from 1 to 20, stored from index 0, so level 3 is Levels[2].
  ASSERT_EQ(gm.Levels.size(), 20u);
  for (const auto& l : gm.Levels) EXPECT_TRUE(l);
  const engine::Ref<Entity> entities[] = {gm.FreeMode,          gm.AttackButton, gm.JumpButton,
                                          gm.FireButton,        gm.DrinkButton,  gm.EatButton,
                                          gm.SpawnPointFreeMode};
  for (const auto& e : entities) EXPECT_TRUE(e);
  EXPECT_TRUE(gm.AttackFillImg && gm.JumpFillImg && gm.FireFillImg);
  EXPECT_TRUE(gm.VirtucalCam && gm.VirtualFlyCam && gm.MiniMap && gm.WinParticals);
  // The ground and flying cameras must be two separate rigs, or switching one off would switch off
  // the other.
  EXPECT_NE(gm.VirtucalCam.Get(), gm.VirtualFlyCam.Get());
  EXPECT_FALSE(gm.WinParticals->entity().activeSelf());

  auto* timer = Get<TimeManager>("TimeManager");
  ASSERT_NE(timer, nullptr);
  // Pointers are compared, so the timer must write to the very text component on the HUD and not
  // to another one like it.
  EXPECT_EQ(timer->TimerText.Get(), Get<engine::Text>("TimerText"));
  auto* fps = Get<FPSCount>("FPSCount");
  ASSERT_NE(fps, nullptr);
  EXPECT_EQ(fps->FPS.Get(), Get<engine::Text>("FPS"));

  // Every checker ticks the HUD's check marks.
  for (const auto& l : gm.Levels) {
    // All 20 worlds are checked, including the 19 that are switched off in this level, because any
    // of them may be the one a later load starts.
    auto* checker = l->GetComponent<LevelObjectivesChecker>();
    ASSERT_NE(checker, nullptr) << l->name();
    // One() records a failure when the name is missing or repeated, so two null pointers cannot
    // pass as a match here.
    EXPECT_EQ(checker->Task1CheckMark.Get(), One("Task1CheckMark"));
    EXPECT_EQ(checker->Task2CheckMark.Get(), One("Task2CheckMark"));
  }

  // The live lion reads its flight height from the HUD's slider.
  ASSERT_TRUE(BlendTreeController::Instance);
  // The lion holds the Slider component while the interface manager holds the entity it sits on.
  // Both must lead to the same FlyingSlider, or the lion would read a different slider from the
  // one being shown.
  EXPECT_EQ(BlendTreeController::Instance->FlyingSlider.Get(), Get<engine::Slider>("FlyingSlider"));
  EXPECT_EQ(Ui().FlyingSlider.Get(), One("FlyingSlider"));
}

// The names scenario scripts find things by.
TEST_F(LevelSceneFixture, ContractNamesAreUnique) {
  Load(3, 0);
  // An entry is a bare name or a tail of names. Names that occur in several places, such as
  // HomeButton in three panels, are listed with their parent so that the path picks out one.
  const char* const names[] = {
      "GameManager", "GameUIManager", "TimeManager", "FPSCount", "RewardedVideo", "VirtucalCam",
      "VirtualFlyCam", "MiniMap", "WinParticals", "Levels", "FreeMode", "SpawnPointFreeMode", "Ground",
      "Home", "Door", "JoyStick", "AbilityButtons", "AttackButtons", "AttackButton",
      // The tutorial's own buttons share some names.
      "AttackButtons/JumpButton", "AttackButtons/FireButton", "AbilityButtons/FlyButton",
      "AbilityButtons/EatButton", "AbilityButtons/DrinkButton", "AttackFillImg", "JumpFillImg", "FireFillImg",
      "FlyFillImg", "FlyingSlider", "PauseButton", "TimerText", "FPS", "TaskButtons", "OnTask1ButtonClick",
      "TaskButton2", "Task1CheckMark", "Task2CheckMark", "TaskDetailPanel", "TaskdetailsText",
      "killTextContainer", "KillText", "HealthTextContainer", "HealthIncreaseText", "Cointextcontainer",
      "cointext", "PausePanel", "ResumeButton", "PausePanel/HomeButton", "PausePanel/RestartButton",
      "StartObjectivePanel", "StartObjectiveText", "StartTimer", "FreeModeObjectivePanel",
      "OnfreeModeStartOkButton", "LevelCompletePanel", "LevelCompletePanel/HomeButton",
      "LevelCompletePanel/RestartButton", "NextLevelButton", "LevelCompletePanel/ShowRewardedVideo",
      "TotalRewardText", "LevelFailedPanel", "LevelFailedPanel/HomeButton", "LevelFailedPanel/RestartButton",
      "LevelFailedPanel/ShowRewardedVideo", "LevelFailRewardText", "FreeModeCompletePanel",
      "FreeModeCompletePanel/HomeButton", "FreeModeCompletePanel/RestartButton",
      "FreeModeCompletePanel/ShowRewardedVideo", "FreeMTotalReward", "LevelCompleteText", "LoadingScreen",
      "LoadingBarFillingImage", "LoadingScreenPercentText", "LionController"};
  // A missing name gives 0 and a repeated one 2 or more, and both fail. Renaming an entity in the
  // scene, or adding a second with a listed name, shows up here.
  for (const char* n : names) EXPECT_EQ(All(n).size(), 1u) << n;
  EXPECT_EQ(One("Home")->tag(), "Home");
  EXPECT_EQ(One("Ground")->tag(), "Ground");
  EXPECT_NE(One("Ground")->GetComponent<engine::HeightfieldCollider>(), nullptr);
  std::vector<Entity*> water;
  scene().FindAllWithTag("Water", water);
  // One tagged entity for each pool in the world data, so the number follows the content instead
  // of being fixed here.
  EXPECT_EQ(water.size(), Data()->world.pools.size());
  for (Entity* w : water) EXPECT_EQ(w->name(), "Water");
}

// A start straight into the level has its own sound registry and advert manager, kept
// across loads like the ones the splash makes.
TEST_F(LevelSceneFixture, StartingHereBringsTheLongLivedManagers) {
  Load(3, 0);
  ASSERT_TRUE(AudioManager::instance);
  // Living in the persistent scene is what lets the registry outlast the level when another scene
  // is loaded.
  EXPECT_EQ(AudioManager::instance->scene().buildIndex(), rt().scenes().persistentScene().buildIndex());
  // Sounds are looked up by these exact strings, so the odd spellings and capitals have to stay as
  // they are.
  for (const char* name :
       {"MainMenu", "GamePlay", "ButtonClick", "CheckPoint", "CoinPickUP", "WinLevel", "FireWorks", "Eating",
        "RabbitSound", "ChickenSound", "FootSteps", "Pantflyingsound", "Pantlandsound"}) {
    EXPECT_NE(AudioManager::instance->Find(name), nullptr) << name;
  }
  // The level's music must already be playing after the three frames that Load runs.
  EXPECT_TRUE(AudioManager::IsSoundPlaying("GamePlay"));
  EXPECT_TRUE(AdsManager::instance);
}

TEST_F(LevelSceneFixture, LevelStartShowsItsWorldLionAndPanel) {
  Load(3, 0);
  GameManager& gm = Gm();
  for (size_t i = 0; i < gm.Levels.size(); ++i) {
    // Level 3 is at index 2; the other 19 worlds must be off.
    EXPECT_EQ(gm.Levels[i]->activeSelf(), i == 2) << i;
  }
  for (size_t i = 0; i < gm.Player.size(); ++i) EXPECT_EQ(gm.Player[i]->activeSelf(), i == 0) << i;
  EXPECT_FALSE(gm.FreeMode->activeSelf());
  EXPECT_TRUE(One("StartObjectivePanel")->activeSelf());
  EXPECT_EQ(Get<engine::Text>("StartObjectiveText")->text(), LevelObjectivesChecker::Instance->ObjectiveText);
  // activeInHierarchy also needs every parent to be on, so it tells whether the control is really
  // showing and not just whether its own switch is set.
  EXPECT_TRUE(One("JoyStick")->activeInHierarchy());
  EXPECT_TRUE(One("TaskButtons")->activeInHierarchy());
  EXPECT_FALSE(One("TaskButton2")->activeInHierarchy());
  // The countdown waits for the player to confirm the start panel.
  EXPECT_FALSE(TimeManager::IstimeStart);
  // The lion stands where the level puts it.
  const engine::Vec3 spawn = LevelObjectivesChecker::Instance->LevelSpawnPoint->transform().position();
  const engine::Vec3 lion = BlendTreeController::Instance->transform().position();
  // Only the position on the ground plane is compared, with 0.2 of slack since a few frames have
  // already run. Height is left out.
  EXPECT_NEAR(lion.x, spawn.x, 0.2f);
  EXPECT_NEAR(lion.z, spawn.z, 0.2f);
}

TEST_F(LevelSceneFixture, ChosenLionIsTheOneSwitchedOn) {
  // Set before Load, because the choice has to be in place when the scene is built and started.
  // SetUp has already reset the game's statics, so the value survives until then.
  MainMenu::selectedPlayer = 1;
  Load(5, 0);
  GameManager& gm = Gm();
  ASSERT_GE(gm.Player.size(), 2u);
  EXPECT_FALSE(gm.Player[0]->activeSelf());
  EXPECT_TRUE(gm.Player[1]->activeSelf());
  // The controller's Instance must belong to the chosen lion, not to the one left switched off,
  // since other code reaches the live lion through it.
  EXPECT_EQ(&BlendTreeController::Instance->entity(), gm.Player[1].Get());
  EXPECT_EQ(gm.VirtucalCam->LookAt.Get(), gm.Player[1].Get());
}

TEST_F(LevelSceneFixture, FreeRoamStartsItsOwnWorldAndHidesTheTasks) {
  Load(7, 1);
  GameManager& gm = Gm();
  EXPECT_TRUE(gm.FreeMode->activeSelf());
  // Free roam has a world of its own, so not even the world of level 7, the number passed to Load,
  // may be on.
  for (const auto& l : gm.Levels) EXPECT_FALSE(l->activeSelf()) << l->name();
  EXPECT_TRUE(One("FreeModeObjectivePanel")->activeSelf());
  EXPECT_FALSE(One("StartObjectivePanel")->activeSelf());
  EXPECT_FALSE(One("TaskButtons")->activeSelf());
  // The joystick is hidden at first and must come back by itself within 2.2 seconds (132 frames),
  // without the panel being confirmed.
  EXPECT_FALSE(One("JoyStick")->activeSelf());
  Seconds(2.2);
  EXPECT_TRUE(One("JoyStick")->activeSelf());
  EXPECT_TRUE(One("AbilityButtons")->activeSelf());
}

TEST_F(LevelSceneFixture, TutorialLevelShowsNoStartPanelAndNoTasks) {
  Load(1, 0);
  // Level 1, at index 0, is the tutorial.
  EXPECT_TRUE(Gm().Levels[0]->activeSelf());
  EXPECT_FALSE(One("StartObjectivePanel")->activeSelf());
  EXPECT_FALSE(One("TaskButtons")->activeSelf());
}

}  // namespace

namespace {

// A broken lions file is reported with its name and leaves a scene without lions that
// still starts its level.
TEST_F(LevelSceneFixture, MissingLionsAreReportedAndTheLevelStillStarts) {
  engine::LoadProgress progress;
  // The result stays in a local variable and leaves the shared Data() alone, so the other tests
  // keep their lions.
  auto data = scenes::PrepareLevelScene(progress, "/nonexistent/lions.toml");
  ASSERT_TRUE(data);
  // Progress must reach the end even when the lions cannot be read, or anything waiting for 1
  // would wait for good.
  EXPECT_FLOAT_EQ(progress.Get(), 1.0f);
  EXPECT_TRUE(data->lions.empty());
  bool reported = false;
  for (const std::string& line : engine::Log::Lines())
    reported |= line.find("lions.toml") != std::string::npos;
  EXPECT_TRUE(reported);

  // Load() always builds from the shared Data(), so its steps are repeated here with the data that
  // has no lions. The level and mode are set before the scene loads, as Load does.
  MainMenu::levelNumber = 3;
  engine::PrefStore::SetInt("ModeToPlay", 0);
  // The shared pointer is captured by value, which keeps the data alive for as long as the runtime
  // holds this builder.
  rt().scenes().Register(scenes::kLevelSceneIndex, {"Level", nullptr, [data](engine::Scene& s, const auto&) {
                                                      scenes::BuildLevelScene(s, *data);
                                                    }});
  rt().scenes().LoadSceneImmediately(scenes::kLevelSceneIndex);
  // Half a second of frames, so code that updates every frame has to cope with there being no
  // lion.
  Frames(30);
  EXPECT_TRUE(Gm().Player.empty());
  EXPECT_TRUE(One("StartObjectivePanel")->activeSelf());
  EXPECT_TRUE(Click("StartTimer"));
  // The button must still answer with no lion to attack. The frames after it give whatever the
  // click started, such as the cool-down, time to run as well.
  EXPECT_TRUE(Click("AttackButton"));
  Frames(30);
}

}  // namespace
