/*
 * Runs a level scene from its start to its rating. Awake publishes the instance, then Start reads
 * the stored mode and launches one of two coroutines, which place the lion, aim the cameras and
 * open an objective panel. Neither coroutine starts the countdown; that waits for StartTimer or
 * the free-roam OK handler. LevelComplete and LevelFailed pass the outcome to the interface, and
 * completion also stores the stars. The button methods show, hide or cool down single controls.
 */
#include "game/level/GameManager.h"

#include <cstdio>

#include "game/audio/AudioManager.h"
#include "game/audio/SoundCalls.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/CoolDown.h"
#include "game/hud/GameTutorial.h"
#include "game/hud/GameUIManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/StarRecord.h"
#include "game/level/TimeManager.h"
#include "game/state/SceneRefs.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/minimap/Minimap.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

engine::Ref<GameManager> GameManager::instance;
int GameManager::EnemyKilled = 0;

namespace {

using refs::CopyPlacement;

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  // An index outside the list gives null instead of undefined behaviour, and callers test for it.
  // A level number of 0 asks for index -1 and so switches on no world.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

// Uses %g to drop trailing zeros: 45.0 becomes "45" and 12.5 stays "12.5".
std::string FloatLine(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Depth-first over active nodes, the root included; the last "Pelvis" wins.
void FindPelvis(engine::Entity& node, engine::Entity*& found) {
  // An inactive root ends the search at once, so the lion must be switched on before FindCamTarget
  // runs.
  if (!node.activeInHierarchy()) return;
  if (node.name() == "Pelvis") found = &node;
  for (engine::Transform* c : node.transform().children()) FindPelvis(c->entity(), found);
}

}  // namespace

void GameManager::Awake() {
  engine::Time::SetTimeScale(1.0f);
  instance = this;
}

void GameManager::Start() {
  sfx::Stop("MainMenu");
  sfx::Play("GamePlay");
  if (engine::Minimap* map = MiniMap.Get()) map->SetTarget(ChosenLion());
  // The counter is static and outlives the scene's objects. Without this reset, kills from an
  // earlier run would count towards the new level's EnemiesToKill.
  EnemyKilled = 0;
  // Mode 0 plays a numbered level and mode 1 is free roam; any other value starts neither.
  const int mode = engine::PrefStore::GetInt("ModeToPlay");
  if (mode == 0) {
    StartCoroutine(LevelStartCoroutine());
  } else if (mode == 1) {
    StartCoroutine(FreeModeStart());
  }
}

engine::Entity* GameManager::ChosenLion() const { return At(Player, MainMenu::selectedPlayer); }

engine::TimedSequence GameManager::LevelStartCoroutine() {
  // Level numbers start at 1 and the list at 0, so level 3 uses Levels[2].
  if (engine::Entity* world = At(Levels, MainMenu::levelNumber - 1)) world->SetActive(true);
  if (engine::Entity* lion = ChosenLion()) lion->SetActive(true);
  FindCamTarget();
  // The checker is looked up only after this wait, not in the same call that switches its world
  // on.
  co_await engine::WaitForSeconds(0.001);
  engine::Entity* lion = ChosenLion();
  // Level 1 is the tutorial. It only places the lion and leaves here, so the controls, objective
  // panel and camera snap below are skipped.
  if (MainMenu::levelNumber == 1) {
    GameTutorial* tutorial = GameTutorial::Instance.Get();
    engine::Entity* spawn = tutorial ? tutorial->TutorialSpawnPoint.Get() : nullptr;
    if (lion && spawn) CopyPlacement(*spawn, *lion);
    co_return;
  }
  GameUIManager* ui = GameUIManager::Instance.Get();
  if (ui) ui->ControlsOn();
  LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  if (checker && lion) {
    if (engine::Entity* spawn = checker->LevelSpawnPoint.Get()) CopyPlacement(*spawn, *lion);
  }
  if (ui) {
    if (engine::Text* t = ui->StartObjectiveText.Get(); t && checker) t->SetText(checker->ObjectiveText);
    refs::Show(ui->StartObjectivePanel, true);
  }
  // Must follow CopyPlacement, so that the camera snaps to the spawn point and not to where the
  // lion stood before.
  if (engine::VirtualCamera* cam = VirtucalCam.Get()) cam->Snap();
}

engine::TimedSequence GameManager::FreeModeStart() {
  engine::Entity* lion = ChosenLion();
  if (lion) {
    lion->SetActive(true);
    if (engine::Entity* spawn = SpawnPointFreeMode.Get()) CopyPlacement(*spawn, *lion);
  }
  FindCamTarget();
  GameUIManager* ui = GameUIManager::Instance.Get();
  if (ui) {
    refs::Show(ui->FreeModeObjectivePanel, true);
  }
  refs::Show(FreeMode, true);
  if (engine::VirtualCamera* cam = VirtucalCam.Get()) cam->Snap();
  co_await engine::WaitForSeconds(2.0);
  // Free roam gives the controls two seconds after its panel opens, whereas a numbered level turns
  // them on before the panel. The interface is looked up afresh because it may have gone during
  // the wait.
  if (GameUIManager* u = GameUIManager::Instance.Get()) u->ControlsOn();
}

void GameManager::FindCamTarget() {
  engine::Entity* lion = ChosenLion();
  if (!lion) return;
  targetObj = lion;
  // Both cameras look at the lion itself but follow its pelvis node. When no active pelvis is
  // found, targetObj stays the lion and they follow that.
  for (engine::VirtualCamera* cam : {VirtucalCam.Get(), VirtualFlyCam.Get()}) {
    if (cam) cam->LookAt = lion;
  }
  engine::Entity* pelvis = nullptr;
  FindPelvis(*lion, pelvis);
  if (pelvis) targetObj = pelvis;
  for (engine::VirtualCamera* cam : {VirtucalCam.Get(), VirtualFlyCam.Get()}) {
    if (cam) cam->Follow = targetObj;
  }
}

void GameManager::StartTimer() { TimeManager::IstimeStart = true; }

void GameManager::OnfreeModeStartOkButton() {
  // Replaces whatever countdown was set before, and does so before the flag lets TimeManager tick.
  TimeManager::TotalTime = 300.0f;
  TimeManager::IstimeStart = true;
}

void GameManager::LevelComplete() {
  IsCompleted = true;
  engine::PrefStore::SetInt("TutorialDone", 1);
  if (engine::ParticleEffect* fx = WinParticals.Get()) {
    fx->entity().SetActive(true);
    fx->Play();
  }
  // The interface is told before the rating is stored, so during this call StarRecord still holds
  // the previous best.
  if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->LevelCompleted();

  LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  const float r = checker ? checker->RatedSecondsLeft() : TimeManager::RemainingTime;
  const float t3 = checker ? checker->forthreestarleveltime : 0.0f;
  const float t2 = checker ? checker->forTwostarleveltime : 0.0f;
  const float t1 = checker ? checker->foronestarleveltime : 0.0f;
  const bool relaxed = checker && checker->RelaxedClock;
  const int level = MainMenu::levelNumber;
  // The highest threshold is tried first. With t3 at 60 and t2 at 30, 45 seconds left earns two
  // stars and 10 earns one. One star has no minimum: t1 is only logged.
  // LevelObjectivesChecker::EarnedStars repeats this ladder, so change both together.
  if (r >= t3) {
    engine::Log::Info("3star");
    engine::Log::Info(FloatLine(t3));
    engine::Log::Info(FloatLine(r));
    StarRecord::Record(level, 3, relaxed);
  } else if (r >= t2) {
    engine::Log::Info("2star");
    engine::Log::Info(FloatLine(t2));
    engine::Log::Info(FloatLine(r));
    StarRecord::Record(level, 2, relaxed);
  } else {
    engine::Log::Info(FloatLine(t1));
    engine::Log::Info(FloatLine(r));
    // Read before Record, which may overwrite it; the earlier best is logged only when the record
    // changed.
    const int stored = StarRecord::Stars(level);
    if (StarRecord::Record(level, 1, relaxed)) engine::Log::Info(std::to_string(stored));
  }
}

void GameManager::LevelFailed() {
  if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->LevelFailed();
}

// ---------------------------------------------------------------- cool-downs

engine::TimedSequence GameManager::CoolDown(const engine::Ref<engine::Entity>& button,
                                            const engine::Ref<engine::Image>& overlay, float duration) {
  // There is no co_await here, so this is an ordinary function: the button is disabled during the
  // call itself, and the fill sequence is returned for StartCoroutine to run. Without a button, a
  // null pointer is passed on.
  engine::Button* b = nullptr;
  if (engine::Entity* e = button.Get()) b = e->GetComponent<engine::Button>();
  if (b) b->SetInteractable(false);
  return hud::CoolDownFill(b, overlay, duration);
}

engine::TimedSequence GameManager::ButtonFalse() { return CoolDown(AttackButton, AttackFillImg, 1.0f); }
engine::TimedSequence GameManager::JUMPButtonFalse() { return CoolDown(JumpButton, JumpFillImg, 2.0f); }
engine::TimedSequence GameManager::FireAttackButtonFalse() { return CoolDown(FireButton, FireFillImg, 4.0f); }

void GameManager::AttackButtonFalse() { StartCoroutine(ButtonFalse()); }
void GameManager::JumpButtonFalse() { StartCoroutine(JUMPButtonFalse()); }
void GameManager::FireButtonFalse() { StartCoroutine(FireAttackButtonFalse()); }

void GameManager::DrinkButtonActive() { refs::Show(DrinkButton, true); }

void GameManager::DrinkButtonFalse() { refs::Show(DrinkButton, false); }

void GameManager::EatButtonActive() {
  refs::Show(EatButton, true);
  // The eat button is hidden by a four-second timer, while the drink button has none here.
  StartCoroutine(TurnOffEatButton());
}

void GameManager::EatButtonFalse() { refs::Show(EatButton, false); }

engine::TimedSequence GameManager::TurnOffEatButton() {
  co_await engine::WaitForSeconds(4.0);
  EatButtonFalse();
}

void GameManager::Fields(engine::FieldList& f) {
  f.Add("EnemyKilled", EnemyKilled);
  f.Add("IsCompleted", IsCompleted);
  f.Add("FreeMode", FreeMode);
  f.Add("SpawnPointFreeMode", SpawnPointFreeMode);
  f.Add("targetObj", targetObj);
  f.Add("DrinkButton", DrinkButton);
  f.Add("EatButton", EatButton);
}
