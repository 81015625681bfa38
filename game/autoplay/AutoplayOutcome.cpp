/*
 * Gathers the level's standing from the game's own objects and turns it into one report line.
 * ReadOutcome fills a fresh struct on each call and keeps nothing between calls; free roam and
 * levels take separate branches, so only a won level goes through StarsFor.
 */
#include "game/autoplay/AutoplayOutcome.h"

#include <cstdio>

#include "game/frontend/MainMenu.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "platform/core/Entity.h"
#include "platform/prefs/PrefStore.h"

namespace autoplay {

namespace {

bool Shown(const engine::Ref<engine::Entity>& panel) {
  const engine::Entity* e = panel.Get();
  return e && e->activeInHierarchy();
}

}  // namespace

// Both limits are inclusive and tested from the top: with limits of 60 and 30, 60 s left gives 3
// stars, 59.9 gives 2 and 29.9 gives 1.
int StarsFor(float secondsLeft, float threeStars, float twoStars) {
  if (secondsLeft >= threeStars) return 3;
  if (secondsLeft >= twoStars) return 2;
  return 1;
}

AutoplayOutcome ReadOutcome() {
  AutoplayOutcome o;
  o.level = MainMenu::levelNumber;
  o.freeRoam = engine::PrefStore::GetInt("ModeToPlay", 0) == 1;
  o.secondsLeft = TimeManager::TotalTime;
  o.kills = GameManager::EnemyKilled;
  const GameManager* gm = GameManager::instance.Get();
  const GameUIManager* ui = GameUIManager::Instance.Get();
  if (o.freeRoam) {
    if (ui && Shown(ui->FreeModeCompletePanel)) o.state = AutoplayOutcome::State::FreeRoamOver;
    return o;
  }
  // Completion is tested before the failed panel, so a completed level counts as won even if that
  // panel is up. A lost level keeps the default of 0 stars.
  if (gm && gm->IsCompleted) {
    o.state = AutoplayOutcome::State::Won;
    const LevelObjectivesChecker* c = LevelObjectivesChecker::Instance.Get();
    o.stars = c ? StarsFor(c->RatedSecondsLeft(), c->forthreestarleveltime, c->forTwostarleveltime) : 1;
  } else if (ui && Shown(ui->LevelFailedPanel)) {
    o.state = AutoplayOutcome::State::Lost;
  }
  return o;
}

// Call it once over() is true: outside free roam, every state but Won is printed as lost.
std::string AutoplayOutcome::Line() const {
  char buf[128];
  if (freeRoam) {
    std::snprintf(buf, sizeof buf, "autoplay: free roam over with %d kills", kills);
  } else {
    std::snprintf(buf, sizeof buf, "autoplay: level %d %s with %.1f s left, %d stars", level,
                  state == State::Won ? "won" : "lost", static_cast<double>(secondsLeft), stars);
  }
  return buf;
}

}  // namespace autoplay
