#include "game/state/GameStatics.h"

#include "game/animals/EnemyAI.h"
#include "game/frontend/AvatarsSel.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameTutorial.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/TriggerCheck.h"
#include "platform/core/StaticRegistry.h"

namespace game {

void RegisterGameStatics() {
  engine::FieldList& f = engine::StaticRegistry::Fields();
  if (f.Find("MainMenu.levelNumber")) return;
  f.Add("MainMenu.levelNumber", MainMenu::levelNumber);
  f.Add("MainMenu.selectedPlayer", MainMenu::selectedPlayer);
  f.Add("GameManager.EnemyKilled", GameManager::EnemyKilled);
  f.Add("TimeManager.TotalTime", TimeManager::TotalTime);
  f.Add("TimeManager.IstimeStart", TimeManager::IstimeStart);
  f.Add("TimeManager.RemainingTime", TimeManager::RemainingTime);
  f.Add("EnemyAI.Dead", EnemyAI::Dead);
  f.Add("EnemyAI.CurrentPlayerDamage", EnemyAI::CurrentPlayerDamage);
  f.Add("BlendTreeController.CurrentLionDamage", BlendTreeController::CurrentLionDamage);
  f.Add("AvatarsSel.selectedAvatar", AvatarsSel::selectedAvatar);
  f.Add("TriggerCheck.DeadAnimal", TriggerCheck::DeadAnimal);
  f.Add("TriggerCheck.FoodCollider", TriggerCheck::FoodCollider);
}

void ResetGameStatics() {
  MainMenu::levelNumber = 0;
  MainMenu::selectedPlayer = 0;
  MainMenu::instance.Reset();
  GameManager::EnemyKilled = 0;
  GameManager::instance.Reset();
  TimeManager::TotalTime = 0;
  TimeManager::IstimeStart = false;
  TimeManager::RemainingTime = 0;
  EnemyAI::Dead = false;
  EnemyAI::CurrentPlayerDamage = 0;
  BlendTreeController::CurrentLionDamage = 0;
  BlendTreeController::Instance.Reset();
  AvatarsSel::selectedAvatar = 0;
  TriggerCheck::DeadAnimal.Reset();
  TriggerCheck::FoodCollider.Reset();
  GameUIManager::Instance.Reset();
  GameTutorial::Instance.Reset();
  LevelObjectivesChecker::Instance.Reset();
}

}  // namespace game
