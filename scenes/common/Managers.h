// Managers: the two managers every scene holds a copy of — the sound registry and the
// advert manager — so that the game can start in any scene. The first copy created
// registers itself and survives scene loads; later copies remove themselves.
#pragma once

namespace engine {
class Scene;
}

class AdsManager;
class AudioManager;

namespace scenes {

struct SceneManagers {
  AudioManager* audio = nullptr;
  AdsManager* ads = nullptr;
};

// Root entities "AudioManager" and "AdsManager". Call while the scene is being built,
// before anything whose creation needs them (the menu needs both when it wakes).
SceneManagers CreateSceneManagers(engine::Scene& scene);

}  // namespace scenes
