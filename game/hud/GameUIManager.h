// GameUIManager: the level scene's interface manager — the heads-up controls and their
// cool-downs, pause, the task buttons and messages, the end screens with their coin
// rewards, and the ways out of the level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
class AsyncOperation;
}  // namespace engine

class GameUIManager : public engine::Component {
 public:
  engine::Ref<engine::Entity> JoyStick;
  engine::Ref<engine::Entity> AbilityButtons;
  static engine::Ref<GameUIManager> Instance;  // the first live copy keeps it
  engine::Ref<engine::Entity> PausePanel;
  // One panel for each ending; its coroutine opens it only after the camera and sounds have had
  // their time.
  engine::Ref<engine::Entity> FreeModeCompletePanel, LevelCompletePanel, LevelFailedPanel;
  engine::Ref<engine::Text> LevelCompleteText;
  engine::Ref<engine::Text> TotalRewardText, FreeMTotalReward, LevelFailRewardText;
  engine::Ref<engine::Entity> StartObjectivePanel;
  engine::Ref<engine::Text> StartObjectiveText;
  engine::Ref<engine::Entity> FreeModeObjectivePanel;
  // Multiplied by the level number on completion, so level 3 earns 300 at the default.
  int FixedReward = 100;
  engine::Ref<engine::Entity> TaskDetailPanel;
  engine::Ref<engine::Entity> TaskButtons;
  engine::Ref<engine::Entity> TaskButton2;
  engine::Ref<engine::Text> TaskdetailsText;
  engine::Ref<engine::Entity> AttackButtons;
  engine::Ref<engine::Button> FlyButton;
  engine::Ref<engine::Image> FlyFillImg;
  engine::Ref<engine::Entity> FlyingSlider;
  // Indexed by MainMenu::selectedPlayer, so the order must match the order of the players.
  std::vector<engine::Ref<engine::Entity>> AnimatedCameras;
  std::vector<engine::Ref<engine::Entity>> BloodEffect;
  engine::Ref<engine::Entity> HealthTextContainer;
  engine::Ref<engine::Text> HealthIncreaseText;
  engine::Ref<engine::Entity> killTextContainer;
  engine::Ref<engine::Text> KillText;
  engine::Ref<engine::Entity> LoadingScreen;
  engine::Ref<engine::Text> LoadingScreenPercentText;
  engine::Ref<engine::Image> LoadingBarFillingImage;
  engine::Ref<engine::Entity> NextLevelButton;
  engine::Ref<engine::Entity> Cointextcontainer;
  engine::Ref<engine::Text> cointext;
  // Plain pointers that this class does not own: the sprites must outlive it, and must be set
  // before FlyUpSprite or FlyDownSprite is used.
  const engine::Sprite* FlyUp = nullptr;
  const engine::Sprite* FlyDown = nullptr;

  // Heads-up display.
  void ControlsOn();
  void ControlsOFF();
  void ClawAttack();
  void Jump();
  void FireAttack();
  void EatButton();
  void DrinkButton();
  void FlyButtonFun();
  void FlyUpSprite();
  void FlyDownSprite();
  void TurnOnFlyCam();
  void TurnOnGroundCam();
  // Can be called again without harm; LevelCompleteCo calls it both before and after the reward.
  void TurnAnimCamOn();
  void AttackButtonsOffOnFly();
  void ButtonSound();
  void PauseButton();
  void ResumeButton();
  void OnTask1ButtonClick();
  void OnTask2ButtonClick();
  void BringMateHome();
  void BringCubHome();

  // End of the level.
  void LevelCompleted();
  void LevelFailed();
  void FreeMCompletePanel();
  // Call only after an ending has set TotalReward, since the doubling starts from that value.
  void Reward2x();
  void PicUpCoinsAdded();
  void HomeButton();
  void NextButton();
  void RestartButton();
  // Reads SceneToLoad, so set it first; left at its default it would load scene 0.
  void LoadingLevel();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldList& f) override;

 private:
  // Opens the task panel with the text and starts TAskCo, which closes it 2 seconds later.
  void ShowMessage(const std::string& message);
  engine::TimedSequence TAskCo();
  engine::TimedSequence FlyButtonCo();
  engine::TimedSequence LevelCompleteCo();
  engine::TimedSequence LevelFailedCo();
  engine::TimedSequence FreeModeCompleteCo();
  engine::TimedSequence Reward2xCo();
  engine::TimedSequence destroy1();
  engine::TimedSequence LoadLevel();

  // Twice the whole seconds left, set when a level is completed.
  int RemainingTimeReward = 0;
  // The last ending's reward, kept after payment so that Reward2xCo can double it.
  int TotalReward = 0;
  // 1 from HomeButton, 2 from NextButton and RestartButton.
  int SceneToLoad = 0;
  // Grows by 25 per pick-up and is not in the saved balance until an ending pays it.
  int PickedCoins = 0;
};
