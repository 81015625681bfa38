#include "scenes/splash/SplashScene.h"

#include "game/audio/SoundSettings.h"
#include "game/frontend/SplashLoading.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/common/Managers.h"
#include "scenes/common/TitleArt.h"

namespace scenes {

void BuildSplashScene(engine::Scene& scene) {
  CreateSceneManagers(scene);

  // The stored volumes reach the mixer when a volume settings component is first
  // enabled; this one, with no sliders of its own, does it at launch.
  engine::Entity& volumes = scene.CreateEntity("SoundSettings");
  volumes.AddComponent<SoundSettings>().MasterMixer = &engine::AudioMixer::Main();

  engine::UiBuilder ui(scene);
  engine::Canvas& canvas = ui.AddCanvas("SplashCanvas", 0);
  BuildSunsetBackdrop(ui, canvas.entity());
  BuildProwlLogo(ui, canvas.entity(), 40.0f);
  const LoadingBarParts bar = BuildLoadingBar(ui, canvas.entity(), 36.0f);

  auto& splash = scene.CreateEntity("SplashLoading").AddComponent<SplashLoading>();
  splash.LoadingBarFillingImage = bar.fill;
  splash.LoadingScreenPercentText = bar.percent;
}

void RegisterSplashScene(engine::SceneManager& manager) {
  manager.Register(kSplashSceneIndex, {"Splash", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                                         BuildSplashScene(s);
                                       }});
}

}  // namespace scenes
