/*
 * Turns a load's progress into bar fill and percentage text, and reports completion, so a loader
 * can loop on one call.
 */
#include "game/frontend/LoadingProgress.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace frontend {

// Progress 0.45 gives 0.5; values past 0.9 stay at 1.
float LoadingFraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string LoadingPercent(float progress) {
  return std::to_string(static_cast<int>(LoadingFraction(progress) * 100.0f)) + "%";
}

bool ShowLoadingStep(const engine::AsyncOperation& load, const engine::Ref<engine::Image>& bar,
                     const engine::Ref<engine::Text>& percent) {
  // Leaves before touching the display, so the last values stay.
  if (load.isDone()) return true;
  const float p = load.progress();
  if (engine::Image* img = bar.Get()) img->SetFillAmount(LoadingFraction(p));
  if (engine::Text* t = percent.Get()) t->SetText(LoadingPercent(p));
  return false;
}

}  // namespace frontend
