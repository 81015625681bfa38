#include "scenes/common/Managers.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AdsManagerSettings.h"
#include "game/audio/AudioManager.h"
#include "game/audio/DefaultSounds.h"
#include "game/audio/SoundSettings.h"
#include "game/input/ControlSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Scene.h"

namespace scenes {

SceneManagers CreateSceneManagers(engine::Scene& scene) {
  SceneManagers m;
  engine::Entity& audio = scene.CreateEntity("AudioManager");
  m.audio = &audio.AddComponent<AudioManager>();
  // A copy that will give way to the live registry needs no records of its own.
  if (!AudioManager::instance) {
    m.audio->sounds = DefaultSounds::Make();
    SoundSettings::ApplyStoredVolumes(engine::AudioMixer::Main());
    ControlSettings::ApplyStoredControls();
  }
  m.ads = &CreateAdsManager(scene);
  return m;
}

}  // namespace scenes
