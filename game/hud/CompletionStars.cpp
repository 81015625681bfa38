#include "game/hud/CompletionStars.h"

#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "platform/ui/Image.h"

int CompletionStars::EarnedStars() {
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  if (!checker) return 1;
  const float r = TimeManager::RemainingTime;
  if (r >= checker->forthreestarleveltime) return 3;
  if (r >= checker->forTwostarleveltime) return 2;
  return 1;
}

void CompletionStars::OnEnable() {
  const int earned = EarnedStars();
  for (int i = 0; i < 3; ++i) {
    if (engine::Image* star = stars[static_cast<size_t>(i)].Get())
      star->SetSprite(i < earned ? "star_full" : "star_empty");
  }
}
