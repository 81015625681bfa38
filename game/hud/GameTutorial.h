// GameTutorial: the guided steps of level 1.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class GameTutorial : public engine::Component {
 public:
  static engine::Ref<GameTutorial> Instance;  // newer copy overwrites
  engine::Ref<engine::Entity> TutorialSpawnPoint;

  // The lion's walking and flying checkpoints and the final point.
  void TurnOnSecondTrigger();
  void TurnOnThirdTrigger();
  void ON3rdTriggerEnter();
  void FlyTrigger1st();
  void FlyTrigger2nd();
  void FlyTrigger3rd();
  void ONTutorialCompleteTrigger();
};
