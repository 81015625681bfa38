/*
 * Start() launches one coroutine that waits, begins loading scene 1 and updates the display until
 * it is done.
 */
#include "game/frontend/SplashLoading.h"

#include "game/frontend/LoadingProgress.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

void SplashLoading::Start() { StartCoroutine(LoadMainMenu()); }

engine::TimedSequence SplashLoading::LoadMainMenu() {
  co_await engine::WaitForSeconds(1.0);
  auto load = engine::Runtime::Get().scenes().LoadSceneAsync(1);
  engine::Time::SetTimeScale(1.0f);
  // Progress shows at once, then again after each frame.
  while (!frontend::ShowLoadingStep(*load, LoadingBarFillingImage, LoadingScreenPercentText)) {
    co_await engine::NextFrame();
  }
}
