/*
 * Keeps each volume in step across four places: slider, mixer parameter, stored preference and the
 * last-set member. OnEnable carries stored values outwards to the other three, while the Set
 * methods carry a new value to the mixer, member and store.
 */
#include "game/audio/SoundSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"

namespace {
void SetParameter(engine::AudioMixer* mixer, const char* name, float value) {
  // Whether the parameter exists is not our concern here.
  if (mixer) mixer->SetFloat(name, value);
}

void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
  if (engine::Slider* s = slider.Get()) s->SetValue(value);
}
}  // namespace

// Needs no panel or sliders. A volume never stored reads as 0 dB, which leaves the level
// unchanged.
void SoundSettings::ApplyStoredVolumes(engine::AudioMixer& mixer) {
  SetParameter(&mixer, "Music", engine::PrefStore::GetFloat("MusicValue", 0.0f));
  SetParameter(&mixer, "SFX", engine::PrefStore::GetFloat("SFXValue", 0.0f));
  SetParameter(&mixer, "Master", engine::PrefStore::GetFloat("MasterValue", 0.0f));
}

void SoundSettings::OnEnable() {
  // All three are read before a slider moves, since a slider's change event may lead to a Set
  // method that writes the store.
  const float music = engine::PrefStore::GetFloat("MusicValue", 0.0f);
  const float sfx = engine::PrefStore::GetFloat("SFXValue", 0.0f);
  const float master = engine::PrefStore::GetFloat("MasterValue", 0.0f);
  // The restored values are the last ones set: without this, UpdateValues on a panel
  // whose sliders already showed them (so raised no change) would write stale zeros
  // over the player's saved volumes.
  musicSliderValue = music;
  SFXSliderValue = sfx;
  MasterSliderValue = master;
  SetSlider(MusicSlider, music);
  SetSlider(SFXSlider, sfx);
  SetSlider(MasterSlider, master);
  // The mixer is set directly because a slider already at the restored value raises no change that
  // would do it.
  SetParameter(MasterMixer, "Music", music);
  SetParameter(MasterMixer, "SFX", sfx);
  SetParameter(MasterMixer, "Master", master);
}

// Without a mixer the value is still remembered and stored, so it can be applied later.
void SoundSettings::SetMusicVol(float musicLvl) {
  SetParameter(MasterMixer, "Music", musicLvl);
  musicSliderValue = musicLvl;
  engine::PrefStore::SetFloat("MusicValue", musicLvl);
}

void SoundSettings::SetSFXVol(float sfxLvl) {
  SetParameter(MasterMixer, "SFX", sfxLvl);
  SFXSliderValue = sfxLvl;
  engine::PrefStore::SetFloat("SFXValue", sfxLvl);
}

void SoundSettings::SetMasterVol(float masterLvl) {
  SetParameter(MasterMixer, "Master", masterLvl);
  MasterSliderValue = masterLvl;
  engine::PrefStore::SetFloat("MasterValue", masterLvl);
}

// Writes the members, not the sliders' current positions, so it depends on OnEnable or the Set
// methods having filled them; otherwise their initial zeros are stored.
void SoundSettings::UpdateValues() {
  engine::PrefStore::SetFloat("MusicValue", musicSliderValue);
  engine::PrefStore::SetFloat("MasterValue", MasterSliderValue);
  engine::PrefStore::SetFloat("SFXValue", SFXSliderValue);
}

void SoundSettings::Fields(engine::FieldList& f) {
  f.Add("musicSliderValue", musicSliderValue);
  f.Add("SFXSliderValue", SFXSliderValue);
  f.Add("MasterSliderValue", MasterSliderValue);
}
