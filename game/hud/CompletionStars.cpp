/*
 * Reads the run's rating from the level checker and sets the pictures and relaxed mark whenever
 * the panel is enabled.
 */
#include "game/hud/CompletionStars.h"

#include "game/level/LevelObjectivesChecker.h"
#include "game/state/SceneRefs.h"
#include "platform/ui/Image.h"

int CompletionStars::EarnedStars() {
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  // Without a checker the run still gets one star.
  return checker ? checker->EarnedStars() : 1;
}

void CompletionStars::OnEnable() {
  const int earned = EarnedStars();
  for (int i = 0; i < 3; ++i) {
    // With 2 earned, stars 0 and 1 are full and star 2 is empty.
    if (engine::Image* star = stars[static_cast<size_t>(i)].Get())
      star->SetSprite(i < earned ? "star_full" : "star_empty");
  }
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  refs::Show(relaxedMark, checker && checker->RelaxedClock);
}
