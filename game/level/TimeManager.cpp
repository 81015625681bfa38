/*
 * Runs the shared countdown while IstimeStart is set, then reports a failed level or the end of
 * free roam, according to the stored mode.
 */
#include "game/level/TimeManager.h"

#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

float TimeManager::TotalTime = 0.0f;
bool TimeManager::IstimeStart = false;
float TimeManager::RemainingTime = 0.0f;

// Fractions are cut off: 75.9 gives "01 : 15" and 600 gives "10 : 00".
std::string TimeManager::ConvertTime(float t) {
  const int s = static_cast<int>(t);
  const int minutes = s / 60;
  const int seconds = s % 60;
  std::string text = s <= 599 ? "0" + std::to_string(minutes) : std::to_string(minutes);
  text += " : ";
  text += seconds <= 9 ? "0" + std::to_string(seconds) : std::to_string(seconds);
  return text;
}

void TimeManager::Start() {
  // TotalTime is not reset, because the level's checker may already have set it.
  RemainingTime = 0.0f;
  IstimeStart = false;
}

void TimeManager::Update() {
  if (!IstimeStart) return;
  if (TotalTime >= 1.0f) {
    TotalTime -= engine::Time::deltaTime();
    RemainingTime = TotalTime;
    const std::string formatted = ConvertTime(TotalTime);
    if (static_cast<int>(TotalTime) >= 0) {
      if (engine::Text* t = TimerText.Get()) t->SetText(formatted);
    }
  }
  // The countdown ends at one second, not zero; just below 1 the text already reads "00 : 00".
  if (TotalTime <= 1.0f) {
    TotalTime = 0.0f;
    const int mode = engine::PrefStore::GetInt("ModeToPlay");
    if (mode == 0) {
      if (GameManager* gm = GameManager::instance.Get()) gm->LevelFailed();
    } else if (mode == 1) {
      if (GameUIManager* ui = GameUIManager::Instance.Get()) ui->FreeMCompletePanel();
    }
  }
}
