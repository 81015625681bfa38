/*
 * Runs the level's interface: it switches panels and controls on and off, passes action buttons on
 * to the lion and plays the end screens as timed coroutines. PicUpCoinsAdded gathers coins in
 * PickedCoins during play, and the completion and free-mode endings add them to their reward. Each
 * ending leaves its sum in TotalReward, which Reward2xCo builds on, so doubling has to come after
 * an ending. The next and restart buttons set SceneToLoad before they call LoadingLevel, because
 * both the choice of ad and the loading coroutine read it.
 */
#include "game/hud/GameUIManager.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/ads/RewardHooks.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/LoadingProgress.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/CoolDown.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/RotateCam.h"
#include "game/state/Coins.h"
#include "game/state/SceneRefs.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

engine::Ref<GameUIManager> GameUIManager::Instance;

namespace {

using refs::SetText;
using refs::Show;

// Looked up on each call and null while no controller is registered, so the callers test it before
// use.
BlendTreeController* Lion() { return BlendTreeController::Instance.Get(); }

// The endings and Reward2xCo pay through here. Coins picked up during play reach the balance only
// as part of an ending's reward.
void AddCoins(int amount) { coins::Pay("coins", amount); }

}  // namespace

void GameUIManager::Awake() {
  if (!Instance) Instance = this;
  // The hook captures no pointer and looks Instance up when it is called, so it reaches whichever
  // manager is registered at that moment.
  RewardHooks::Reward2x = [] {
    if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->Reward2x();
  };
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
}

void GameUIManager::OnDestroy() {
  // Only the registered manager clears the hook. A duplicate that is destroyed leaves the hook
  // working for the one that stays.
  if (Instance.Get() == this) RewardHooks::Reward2x = nullptr;
}

void GameUIManager::Start() {
  // The task buttons are hidden in any mode other than 0, and on level 1 in every mode.
  if (engine::PrefStore::GetInt("ModeToPlay") != 0 || MainMenu::levelNumber == 1) Show(TaskButtons, false);
}

// ---------------------------------------------------------------- heads-up display

void GameUIManager::ControlsOn() {
  Show(JoyStick, true);
  Show(AbilityButtons, true);
}

void GameUIManager::ControlsOFF() {
  Show(JoyStick, false);
  Show(AbilityButtons, false);
}

void GameUIManager::ClawAttack() {
  if (BlendTreeController* l = Lion()) l->Attack();
}

void GameUIManager::Jump() {
  if (BlendTreeController* l = Lion()) l->Jump();
}

void GameUIManager::FireAttack() {
  if (BlendTreeController* l = Lion()) l->FireAttack();
}

void GameUIManager::EatButton() {
  if (BlendTreeController* l = Lion()) l->Eat();
}

void GameUIManager::DrinkButton() {
  if (BlendTreeController* l = Lion()) l->Drink();
}

void GameUIManager::FlyButtonFun() {
  // Disabled before the lion is told, so a second press cannot arrive while the take-off or
  // landing is handled; FlyButtonCo then runs the 1.5 second cool-down on the same button.
  if (engine::Button* b = FlyButton.Get()) b->SetInteractable(false);
  if (GameManager* gm = GameManager::instance.Get()) {
    // Only the ground camera goes off here. The flying camera is switched on separately by
    // TurnOnFlyCam.
    if (engine::VirtualCamera* cam = gm->VirtucalCam.Get()) cam->entity().SetActive(false);
  }
  if (BlendTreeController* l = Lion()) l->FlyButton();
  StartCoroutine(FlyButtonCo());
}

engine::TimedSequence GameUIManager::FlyButtonCo() { return hud::CoolDownFill(FlyButton, FlyFillImg, 1.5f); }

void GameUIManager::FlyUpSprite() {
  if (engine::Button* b = FlyButton.Get()) b->SetSprite(FlyUp);
}

void GameUIManager::FlyDownSprite() {
  if (engine::Button* b = FlyButton.Get()) b->SetSprite(FlyDown);
}

void GameUIManager::TurnOnFlyCam() {
  if (GameManager* gm = GameManager::instance.Get()) {
    if (engine::VirtualCamera* c = gm->VirtucalCam.Get()) c->entity().SetActive(false);
    if (engine::VirtualCamera* c = gm->VirtualFlyCam.Get()) c->entity().SetActive(true);
  }
}

// Mirror image of TurnOnFlyCam: each sets both cameras, so the result does not depend on which one
// was active before.
void GameUIManager::TurnOnGroundCam() {
  if (GameManager* gm = GameManager::instance.Get()) {
    if (engine::VirtualCamera* c = gm->VirtucalCam.Get()) c->entity().SetActive(true);
    if (engine::VirtualCamera* c = gm->VirtualFlyCam.Get()) c->entity().SetActive(false);
  }
}

void GameUIManager::TurnAnimCamOn() {
  const int i = MainMenu::selectedPlayer;
  // The selected player is the index into the camera list. A list that is too short, or an empty
  // slot, leaves the view as it is.
  if (i < 0 || i >= static_cast<int>(AnimatedCameras.size())) return;
  engine::Entity* cam = AnimatedCameras[static_cast<size_t>(i)].Get();
  if (!cam) return;
  cam->SetActive(true);
  if (engine::Entity* child = cam->GetChild(0)) {
    // The orbit script sits on the camera's first child and is enabled separately from the entity.
    if (RotateCam* orbit = child->GetComponent<RotateCam>()) orbit->SetEnabled(true);
  }
}

void GameUIManager::AttackButtonsOffOnFly() { Show(AttackButtons, false); }

void GameUIManager::ButtonSound() { sfx::Play("ButtonClick"); }

void GameUIManager::PauseButton() {
  sfx::Play("ButtonClick");
  Show(PausePanel, true);
  // Time stays stopped until something sets the scale back to 1. ResumeButton does so, and so do
  // the home, next and restart buttons, since the player may leave from the pause panel.
  engine::Time::SetTimeScale(0.0f);
}

void GameUIManager::ResumeButton() {
  sfx::Play("ButtonClick");
  engine::Time::SetTimeScale(1.0f);
  Show(PausePanel, false);
}

void GameUIManager::ShowMessage(const std::string& message) {
  Show(TaskDetailPanel, true);
  SetText(TaskdetailsText, message);
  StartCoroutine(TAskCo());
}

engine::TimedSequence GameUIManager::TAskCo() {
  co_await engine::WaitForSeconds(2.0);
  Show(TaskDetailPanel, false);
}

void GameUIManager::OnTask1ButtonClick() {
  LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  // Without a checker the panel still opens, with an empty message.
  ShowMessage(checker ? checker->ObjectiveText : std::string());
}

void GameUIManager::OnTask2ButtonClick() { ShowMessage(" Go To Your Cave "); }
void GameUIManager::BringMateHome() { ShowMessage(" Bring Your Mate Home  "); }
void GameUIManager::BringCubHome() { ShowMessage(" Bring Your CUB Home  "); }

// ---------------------------------------------------------------- end of the level

void GameUIManager::LevelCompleted() { StartCoroutine(LevelCompleteCo()); }
void GameUIManager::LevelFailed() { StartCoroutine(LevelFailedCo()); }
void GameUIManager::FreeMCompletePanel() { StartCoroutine(FreeModeCompleteCo()); }
void GameUIManager::Reward2x() { StartCoroutine(Reward2xCo()); }
void GameUIManager::PicUpCoinsAdded() { StartCoroutine(destroy1()); }

engine::TimedSequence GameUIManager::LevelCompleteCo() {
  // NextButton adds 1 to the level number, so hiding it on level 20 keeps the player from moving
  // on to 21.
  if (MainMenu::levelNumber == 20) Show(NextLevelButton, false);
  // Cleared before the first wait, because the reward is worked out 5.5 seconds later and should
  // use the time left at the win.
  TimeManager::IstimeStart = false;
  ControlsOFF();
  TurnAnimCamOn();
  co_await engine::WaitForSeconds(0.5);
  sfx::Play("FireWorks");
  co_await engine::WaitForSeconds(5.0);
  sfx::Play("WinLevel");
  const int unlocked = engine::PrefStore::GetInt("lvlunlock");
  // Only finishing the newest unlocked level opens another. With 7 stored, finishing level 7
  // stores 8, while replaying level 3 changes nothing.
  if (unlocked == MainMenu::levelNumber) engine::PrefStore::SetInt("lvlunlock", unlocked + 1);
  // Paid for the time left on the level's own clock: the relaxed clock's added seconds
  // earn nothing, so the assist never pays more for the same play. Held to a range
  // whose double still fits an int, whatever the clock was set to.
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  const float left = checker ? checker->RatedSecondsLeft() : TimeManager::RemainingTime;
  // The cast drops the fraction before doubling, so 45.7 seconds left give 90.
  RemainingTimeReward = 2 * static_cast<int>(std::clamp(left, -1e9f, 1e9f));
  // Level 3 with 45 seconds left, the default FixedReward of 100 and 50 picked coins gives 90 +
  // 300 + 50 = 440. The clamp below then holds the sum between 0 and 2500.
  const long reward = static_cast<long>(RemainingTimeReward) +
                      static_cast<long>(FixedReward) * MainMenu::levelNumber + PickedCoins;
  TotalReward = static_cast<int>(std::clamp(reward, 0L, 2500L));
  SetText(TotalRewardText, std::to_string(TotalReward));
  AddCoins(TotalReward);
  TurnAnimCamOn();
  co_await engine::WaitForSeconds(4.0);
  Show(LevelCompletePanel, true);
  co_await engine::WaitForSeconds(1.5);
  // The fireworks sound started near the beginning, so it plays on through the reward and the
  // panel's first 1.5 seconds.
  sfx::Stop("FireWorks");
}

engine::TimedSequence GameUIManager::LevelFailedCo() {
  TimeManager::IstimeStart = false;
  if (GameManager* gm = GameManager::instance.Get()) gm->EatButtonFalse();
  ControlsOFF();
  // A failed level pays a flat 50, and PickedCoins is left out. The coins are paid before the
  // first wait, well ahead of the panel.
  TotalReward = 50;
  AddCoins(50);
  SetText(LevelFailRewardText, std::to_string(TotalReward));
  sfx::Stop("GamePlay");
  TurnAnimCamOn();
  co_await engine::WaitForSeconds(5.0);
  Show(LevelFailedPanel, true);
  co_await engine::WaitForSeconds(1.5);
}

engine::TimedSequence GameUIManager::FreeModeCompleteCo() {
  TimeManager::IstimeStart = false;
  co_await engine::WaitForSeconds(1.0);
  // A total time of exactly 0 is taken as the clock running out; any other value is reported as a
  // death.
  SetText(LevelCompleteText, TimeManager::TotalTime == 0.0f ? "TIME's UP" : "YOU DIED");
  TurnAnimCamOn();
  co_await engine::WaitForSeconds(1.0);
  sfx::Play("WinLevel");
  co_await engine::WaitForSeconds(4.0);
  Show(FreeModeCompletePanel, true);
  const long reward = 100L * GameManager::EnemyKilled + PickedCoins;
  // Four kills and 75 picked coins give 475, and 35 kills stop at the cap of 3000. The next line
  // lifts anything below 50, such as a round without kills or coins, to 50.
  TotalReward = static_cast<int>(std::clamp(reward, 0L, 3000L));
  if (TotalReward < 50) TotalReward = 50;
  SetText(FreeMTotalReward, std::to_string(TotalReward));
  AddCoins(TotalReward);
}

engine::TimedSequence GameUIManager::Reward2xCo() {
  co_await engine::WaitForSeconds(2.0);
  TotalReward = coins::Add(TotalReward, TotalReward);
  const std::string shown = std::to_string(TotalReward);
  // All three reward texts are written, so the right one is up to date whichever end panel is
  // open.
  SetText(TotalRewardText, shown);
  SetText(LevelFailRewardText, shown);
  SetText(FreeMTotalReward, shown);
  AddCoins(TotalReward);
}

engine::TimedSequence GameUIManager::destroy1() {
  // Counted before the wait, so an ending that starts while the text is showing already includes
  // these coins. The amount is repeated in the text below, so change both together.
  PickedCoins = coins::Add(PickedCoins, 25);
  Show(Cointextcontainer, true);
  SetText(cointext, std::string("Coin") + "+ 25");
  co_await engine::WaitForSeconds(2.0);
  Show(Cointextcontainer, false);
}

void GameUIManager::HomeButton() {
  SceneToLoad = 1;
  sfx::Play("ButtonClick");
  engine::Time::SetTimeScale(1.0f);
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowNonRewardedAd();
  // Loads directly, without the loading screen or LoadLevel's coroutine.
  engine::Runtime::Get().scenes().LoadScene(1);
}

void GameUIManager::NextButton() {
  SceneToLoad = 2;
  sfx::Play("ButtonClick");
  // Raised before the load begins, so the scene that comes up reads the new number.
  MainMenu::levelNumber += 1;
  engine::Time::SetTimeScale(1.0f);
  LoadingLevel();
}

void GameUIManager::RestartButton() {
  SceneToLoad = 2;
  sfx::Play("ButtonClick");
  engine::Time::SetTimeScale(1.0f);
  LoadingLevel();
}

void GameUIManager::LoadingLevel() {
  engine::Time::SetTimeScale(1.0f);
  if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->CloseBanner();
    // Scene 2 is the choice of both NextButton and RestartButton, and it gets the interstitial;
    // any other scene gets the non-rewarded ad.
    if (SceneToLoad == 2) {
      ads->ShowInter();
    } else {
      ads->ShowNonRewardedAd();
    }
  }
  StartCoroutine(LoadLevel());
}

engine::TimedSequence GameUIManager::LoadLevel() {
  Show(LoadingScreen, true);
  std::shared_ptr<engine::AsyncOperation> op = engine::Runtime::Get().scenes().LoadSceneAsync(SceneToLoad);
  // Runs one step per frame until ShowLoadingStep returns true. The shared pointer lives in the
  // coroutine and keeps the operation alive between frames.
  while (!frontend::ShowLoadingStep(*op, LoadingBarFillingImage, LoadingScreenPercentText)) {
    co_await engine::NextFrame();
  }
}

void GameUIManager::Fields(engine::FieldList& f) {
  f.Add("FixedReward", FixedReward);
  f.Add("RemainingTimeReward", RemainingTimeReward);
  f.Add("TotalReward", TotalReward);
  f.Add("SceneToLoad", SceneToLoad);
  f.Add("PickedCoins", PickedCoins);
  f.Add("JoyStick", JoyStick);
  f.Add("AbilityButtons", AbilityButtons);
  f.Add("PausePanel", PausePanel);
}
