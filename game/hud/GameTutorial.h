// GameTutorial: the guided steps of level 1. Each step shows a panel or highlights one
// control and waits for a press or for the lion to reach a checkpoint; the tutorial
// switches the next control on and the previous ones off. There is no step counter:
// the progress is the set of controls shown, hidden and locked, plus Pressed and Flyied.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class GameTutorial : public engine::Component {
 public:
  engine::Ref<engine::Entity> TutorialSpawnPoint;
  std::string ObjectiveTextString;
  engine::Ref<engine::Entity> ObjectivePanel;
  engine::Ref<engine::Text> ObjectiveText;
  engine::Ref<engine::Entity> Joystick;
  engine::Ref<engine::Entity> JoystickIntroImage;
  engine::Ref<engine::Entity> JoyStickHandImage;
  engine::Ref<engine::Entity> TutorialAttckButtons;
  engine::Ref<engine::Entity> AttackButtonIntroImage;
  engine::Ref<engine::Entity> ClawAttackButton;
  engine::Ref<engine::Entity> JumpButton;
  engine::Ref<engine::Entity> FlyButton;
  engine::Ref<engine::Entity> FireButton;
  engine::Ref<engine::Entity> ClawButonCircleImage;
  engine::Ref<engine::Entity> JumpButtonCircleImage;
  engine::Ref<engine::Entity> FireButtonCircle;
  engine::Ref<engine::Entity> FlyButtonCircle;
  engine::Ref<engine::Entity> ObjectivePanelNextButton;
  engine::Ref<engine::Entity> EatButton;
  engine::Ref<engine::Entity> Trigger1st, Trigger2nd, Trigger3rd;
  engine::Ref<engine::Entity> FlyTrigger1, FlyTrigger2, FlyTrigger3;
  engine::Ref<engine::Entity> GoToCheckPoint;
  engine::Ref<engine::Entity> Goat;
  engine::Ref<engine::Entity> HomeTrigger;
  static engine::Ref<GameTutorial> Instance;  // newer copy overwrites
  engine::Ref<engine::Entity> TutorialCompletePanel;

  // Panel and introduction buttons.
  void ObjectivePanelOkButton();
  void JoystickIntroOkButton();
  void NextButtonFunctionOnObjectivePanel();
  void AttakIntroImageOkButton();
  // The tutorial's action buttons and the goat.
  void OnClawAttackButtonPress();
  void FireButtonActive();
  void OnGoatDeth();
  void EatButtonFun();
  void JumpButtonActive();
  void OnJumpButtonPress();
  void ONFlyButtonClick();
  // The lion's walking and flying checkpoints and the final point.
  void TurnOnSecondTrigger();
  void TurnOnThirdTrigger();
  void ON3rdTriggerEnter();
  void FlyTrigger1st();
  void FlyTrigger2nd();
  void FlyTrigger3rd();
  void ONTutorialCompleteTrigger();

  void Start() override;
  void LateUpdate() override;
  void Fields(engine::FieldList& f) override;

  int pressedForTests() const { return Pressed; }
  bool flyiedForTests() const { return Flyied; }

 private:
  engine::TimedSequence JoystickHandImageCo();
  engine::TimedSequence EaatingCo();
  engine::TimedSequence JumpButtonCo();
  engine::TimedSequence TutorialFinish();

  int Pressed = 0;      // claw presses; 4 once the fire step has begun
  bool Flyied = false;  // the take-off press has happened
};
