// SplashScene: build index 0, where the game starts: the title picture over a loading
// bar while the menu loads, a second after launch. It also holds the first copies of
// the sound registry and the advert manager, and puts the player's saved volumes on
// the mixer before the first note plays.
#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {

constexpr int kSplashSceneIndex = 0;

void RegisterSplashScene(engine::SceneManager& manager);
void BuildSplashScene(engine::Scene& scene);

}  // namespace scenes
