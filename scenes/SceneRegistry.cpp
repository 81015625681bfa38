#include "scenes/SceneRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "scenes/level/LevelScene.h"

namespace scenes {

namespace {
// Stand-in until the front end fills the splash: goes to the menu after a second.
class ShellSplash : public engine::Component {
 public:
  void Start() override { StartCoroutine(Go()); }
  engine::TimedSequence Go() {
    co_await engine::WaitForSeconds(1.0);
    engine::Runtime::Get().scenes().LoadSceneAsync(1);
  }
};
}  // namespace

void RegisterScenes(engine::SceneManager& manager, const SceneOptions& options) {
  manager.Register(0, {"Splash", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                         s.CreateEntity("SplashLoading").AddComponent<ShellSplash>();
                       }});
  manager.Register(1, {"MainMenu", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                         s.CreateEntity("MainMenu");
                       }});
  RegisterLevelScene(manager, options.dataDir);
}

}  // namespace scenes
