/*
 * Settles in Awake which copy is the registry, then in Start gives that copy's records their
 * sources. Calls by name search the records in order and hand over to the Sound found, so a name
 * used twice reaches only the earlier record.
 */
#include "game/audio/AudioManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
  if (!instance) {
    instance = engine::Ref<AudioManager>(this);
    engine::DontDestroyOnLoad(entity());
    return;
  }
  if (instance.Get() != this) engine::Destroy(entity());
}

void AudioManager::Start() {
  // A copy that gave way at creation makes no sources.
  if (instance.Get() != this || sourcesMade_) return;
  // Records added to the list after this get no source here and stay silent.
  sourcesMade_ = true;
  for (size_t i = 0; i < sounds.size(); ++i) {
    Sound& s = sounds[i];
    // The index keeps child names distinct even when two records share a name.
    engine::Entity& child = scene().CreateEntity("Sound_" + std::to_string(i) + "_" + s.name, &entity());
    s.SetSource(child.AddComponent<engine::AudioSource>());
  }
}

Sound* AudioManager::Find(std::string_view _name) {
  for (Sound& s : sounds) {
    if (s.name == _name) return &s;
  }
  return nullptr;
}

const Sound* AudioManager::Find(std::string_view _name) const {
  // The search itself changes nothing, so the cast only saves a second copy of the loop.
  return const_cast<AudioManager*>(this)->Find(_name);
}

// Before Start has run the record is found but has no source, so nothing sounds.
void AudioManager::PlaySound(std::string_view _name) {
  if (Sound* s = Find(_name)) s->Play();
}

void AudioManager::StopSound(std::string_view _name) {
  if (Sound* s = Find(_name)) s->Stop();
}

bool AudioManager::IsPlaying(std::string_view _name) const {
  const Sound* s = Find(_name);
  return s && s->IsPlaying();
}

bool AudioManager::IsSoundPlaying(std::string_view _name) {
  const AudioManager* a = instance.Get();
  return a && a->IsPlaying(_name);
}

void AudioManager::Fields(engine::FieldList& f) {
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i].Fields(f, "sounds[" + std::to_string(i) + "].");
}
