/*
 * Forwards each call to the bound source and does nothing while there is none. Clip, mixer group
 * and loop flag are copied only at binding, so later edits to those fields do not reach the
 * source.
 */
#include "game/audio/Sound.h"

void Sound::SetSource(engine::AudioSource& _source) {
  source = engine::Ref<engine::AudioSource>(_source);
  _source.SetClip(clip);
  _source.SetOutputAudioMixerGroup(mixer);
  _source.SetLoop(loop);
}

void Sound::Play() {
  engine::AudioSource* s = source.Get();
  if (!s) return;
  // Copied at each start, so a changed volume or pitch is heard from the next Play.
  s->SetVolume(volume);
  s->SetPitch(pitch);
  s->Play();
}

void Sound::Stop() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

bool Sound::IsPlaying() const {
  const engine::AudioSource* s = source.Get();
  return s && s->isPlaying();
}

void Sound::Fields(engine::FieldList& f, const std::string& prefix) {
  f.Add(prefix + "name", name);
  f.Add(prefix + "volume", volume);
  f.Add(prefix + "pitch", pitch);
  f.Add(prefix + "loop", loop);
}
