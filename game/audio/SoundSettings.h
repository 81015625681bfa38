// SoundSettings: the settings panel's three volume sliders. Each slider's value goes
// unchanged into its mixer parameter ("Music", "SFX", "Master", in decibels) and into
// the preference store; opening the panel restores sliders and mixer from the store.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

class SoundSettings : public engine::Component {
 public:
  engine::AudioMixer* MasterMixer = nullptr;
  engine::Ref<engine::Slider> MusicSlider;
  engine::Ref<engine::Slider> SFXSlider;
  engine::Ref<engine::Slider> MasterSlider;
  float musicSliderValue = 0.0f;
  float SFXSliderValue = 0.0f;
  float MasterSliderValue = 0.0f;

  void SetMusicVol(float musicLvl);
  void SetSFXVol(float sfxLvl);
  void SetMasterVol(float masterLvl);
  // Writes the three last-set values to the store.
  void UpdateValues();

  // Sets the mixer from the stored volumes. Called when the game's first managers are
  // made, so the player's volumes hold however the game was started, not only after
  // the settings panel first opened.
  static void ApplyStoredVolumes(engine::AudioMixer& mixer);

  void OnEnable() override;
  void Fields(engine::FieldList& f) override;
};
