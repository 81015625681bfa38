/*
 * Tracks a level's two tasks and ends the level once both are done. The check functions set Obj1
 * and Obj2 or switch on the next trigger, and FixedUpdate polls those flags, shows the check marks
 * and calls GameManager. Start also loads the countdown that TimeManager runs, and
 * RatedSecondsLeft turns the time remaining into the figure used for stars.
 */
#include "game/level/LevelObjectivesChecker.h"

#include <algorithm>

#include "game/animals/EnemyAI.h"
#include "game/animals/LionesFollow.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameUIManager.h"
#include "game/input/ControlSettings.h"
#include "game/level/GameManager.h"
#include "game/level/TimeManager.h"
#include "game/state/SceneRefs.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

engine::Ref<LevelObjectivesChecker> LevelObjectivesChecker::Instance;

void LevelObjectivesChecker::Awake() { Instance = this; }

void LevelObjectivesChecker::Start() {
  // Only a level with a running clock takes the assist; the tutorial's clock stands still
  // and free roam keeps its five minutes.
  RelaxedClock = ControlSettings::RelaxedClock() && engine::PrefStore::GetInt("ModeToPlay") == 0 &&
                 MainMenu::levelNumber != 1;
  // A LevelTime of 120 becomes 180 on the relaxed clock. TimeManager::Start leaves TotalTime
  // alone, so the two Start calls may run in either order.
  TimeManager::TotalTime = RelaxedClock ? LevelTime * ControlSettings::kRelaxedClockFactor : LevelTime;
  if (Mate) {
    // No flying on mate levels: the mate walks home with the lion.
    if (GameUIManager* ui = GameUIManager::Instance.Get()) {
      if (engine::Button* fly = ui->FlyButton.Get()) fly->entity().SetActive(false);
    }
  }
}

float LevelObjectivesChecker::RatedSecondsLeft() const {
  const float left = TimeManager::RemainingTime;
  if (!RelaxedClock) return left;
  // Takes off the added half of LevelTime. With a LevelTime of 120, 100 seconds left counts as 40,
  // and 50 left would be -10 and is held at 0.
  return std::max(0.0f, left - LevelTime * (ControlSettings::kRelaxedClockFactor - 1.0f));
}

// Uses the same thresholds and order as GameManager::LevelComplete, so the stars reported here
// match those recorded.
int LevelObjectivesChecker::EarnedStars() const {
  const float left = RatedSecondsLeft();
  if (left >= forthreestarleveltime) return 3;
  if (left >= forTwostarleveltime) return 2;
  return 1;
}

void LevelObjectivesChecker::FixedUpdate() {
  // NotComplete is a one-time latch: Obj1 stays set, and without the latch the sound would play
  // again on every fixed step.
  if (Obj1 && NotComplete) {
    NotComplete = false;
    On1stTaskCompletion();
  }
  if (Obj2) {
    refs::Show(Task2CheckMark, true);
  }
  GameManager* gm = GameManager::instance.Get();
  if (Obj1 && Obj2 && gm && !gm->IsCompleted) {
    // Set before the call so that later fixed steps, which still see both tasks done, do not
    // complete the level again.
    gm->IsCompleted = true;
    gm->LevelComplete();
  }
}

void LevelObjectivesChecker::On1stTaskCompletion() {
  sfx::Play("CheckPoint");
  refs::Show(Task1CheckMark, true);
  if (GameUIManager* ui = GameUIManager::Instance.Get()) {
    refs::Show(ui->TaskButton2, true);
  }
}

void LevelObjectivesChecker::CheckKillCompletedOrNot() {
  // Zero means the level has no kill task, so kills never complete task 1 there.
  if (EnemiesToKill == 0 || GameManager::EnemyKilled < EnemiesToKill) return;
  // With a name set, kills count only once Obj0 is true, and they then open the first trigger
  // without setting Obj1. If there is no first trigger, control falls through and the kills
  // complete the task directly.
  if (!EnemyNameTokill.empty()) {
    if (!Obj0) return;
    if (engine::Entity* first = FirstTrigger.Get()) {
      first->SetActive(true);
      engine::Log::Info(std::to_string(GameManager::EnemyKilled));
      return;
    }
  } else if (Friend) {
    EnemyAI::Dead = true;
  }
  Obj1 = true;
  refs::Show(SecondTrigger, true);
}

void LevelObjectivesChecker::FirstTriggerFunction() {
  if (Mate) {
    StartCoroutine(FindMate());
  } else if (CuB) {
    StartCoroutine(CubCo());
  } else {
    RetireFirstTrigger();
  }
  // Runs at once, while the mate and cub coroutines still wait 2 or 3 seconds before retiring the
  // first trigger.
  refs::Show(SecondTrigger, true);
}

void LevelObjectivesChecker::ObjCompleteCheck() {
  // A mate or cub must be home before task 2 counts; until then the player is only reminded. The
  // mate is tested first, so a level with both follows the mate's branch.
  if (Mate) {
    if (!MateIsHome) {
      if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->BringMateHome();
      return;
    }
  } else if (CuB && !MateIsHome) {
    if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->BringCubHome();
    return;
  }
  Obj2 = true;
}

void LevelObjectivesChecker::RetireFirstTrigger() {
  if (engine::Entity* first = FirstTrigger.Get()) {
    first->SetActive(false);
    if (auto* marker = first->GetComponent<engine::MinimapMarker>()) marker->Remove();
  }
}

void LevelObjectivesChecker::EnableFollower(engine::Entity* companion) {
  if (!companion) return;
  if (auto* follower = companion->GetComponent<LionesFollow>()) follower->SetEnabled(true);
}

engine::TimedSequence LevelObjectivesChecker::FindMate() {
  co_await engine::WaitForSeconds(2.0);
  RetireFirstTrigger();
  EnableFollower(Mate.Get());
}

engine::TimedSequence LevelObjectivesChecker::CubCo() {
  co_await engine::WaitForSeconds(3.0);
  RetireFirstTrigger();
  EnableFollower(CuB.Get());
}

void LevelObjectivesChecker::Fields(engine::FieldList& f) {
  f.Add("LevelSpawnPoint", LevelSpawnPoint);
  f.Add("forthreestarleveltime", forthreestarleveltime);
  f.Add("forTwostarleveltime", forTwostarleveltime);
  f.Add("foronestarleveltime", foronestarleveltime);
  f.Add("ObjectiveText", ObjectiveText);
  f.Add("EnemiesToKill", EnemiesToKill);
  f.Add("EnemyNameTokill", EnemyNameTokill);
  f.Add("LevelTime", LevelTime);
  f.Add("FirstTrigger", FirstTrigger);
  f.Add("SecondTrigger", SecondTrigger);
  f.Add("Mate", Mate);
  f.Add("Obj0", Obj0);
  f.Add("Obj1", Obj1);
  f.Add("Obj2", Obj2);
  f.Add("MateIsHome", MateIsHome);
  f.Add("Task1CheckMark", Task1CheckMark);
  f.Add("Task2CheckMark", Task2CheckMark);
  f.Add("Friend", Friend);
  f.Add("CuB", CuB);
  f.Add("RelaxedClock", RelaxedClock);
  f.Add("NotComplete", NotComplete);
}
