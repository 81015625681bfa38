// GameManager: the level scene's level manager. It starts the chosen level or free
// roam (world, lion, cameras, objective panel), rates a completed level, hands failures
// to the interface, and owns the action-button cool-downs and the eat/drink buttons.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class VirtualCamera;
class Minimap;
class ParticleEffect;
class Button;
}  // namespace engine

class GameManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Entity>> Player;
  std::vector<engine::Ref<engine::Entity>> Levels;
  engine::Ref<engine::Entity> FreeMode;
  engine::Ref<engine::Entity> AttackButton, JumpButton, FireButton;
  engine::Ref<engine::Image> FireFillImg, AttackFillImg, JumpFillImg;
  engine::Ref<engine::Entity> DrinkButton, EatButton;
  static engine::Ref<GameManager> instance;  // newer copy overwrites
  engine::Ref<engine::Entity> SpawnPointFreeMode;
  engine::Ref<engine::VirtualCamera> VirtucalCam;
  engine::Ref<engine::VirtualCamera> VirtualFlyCam;
  engine::Ref<engine::Minimap> MiniMap;
  static int EnemyKilled;  // kills since the level scene started
  bool IsCompleted = false;
  engine::Ref<engine::ParticleEffect> WinParticals;

  void StartTimer();
  void OnfreeModeStartOkButton();
  void LevelComplete();
  void LevelFailed();

  // Action-button cool-downs and the eat/drink buttons.
  void AttackButtonFalse();
  void JumpButtonFalse();
  void FireButtonFalse();
  void DrinkButtonActive();
  void DrinkButtonFalse();
  void EatButtonActive();
  void EatButtonFalse();

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldList& f) override;

 private:
  engine::TimedSequence LevelStartCoroutine();
  engine::TimedSequence FreeModeStart();
  void FindCamTarget();
  engine::Entity* ChosenLion() const;
  // One cool-down: the button greys out and its overlay fills over `duration` seconds.
  engine::TimedSequence CoolDown(const engine::Ref<engine::Entity>& button,
                                 const engine::Ref<engine::Image>& overlay, float duration);
  engine::TimedSequence ButtonFalse();
  engine::TimedSequence JUMPButtonFalse();
  engine::TimedSequence FireAttackButtonFalse();
  engine::TimedSequence TurnOffEatButton();

  engine::Ref<engine::Entity> targetObj;
};
