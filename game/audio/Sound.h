// Sound: one named entry of the sound registry. Its fields are filled when the scene
// is built, except `source`, which the registry creates at start.
#pragma once

#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioMixerGroup;
}

class Sound {
 public:
  Sound() = default;
  Sound(std::string _name, engine::AudioClipRef _clip, engine::AudioMixerGroup* _mixer, float _volume = 0.7f,
        float _pitch = 1.0f, bool _loop = false)
      : name(std::move(_name)),
        clip(std::move(_clip)),
        mixer(_mixer),
        volume(_volume),
        pitch(_pitch),
        loop(_loop) {}

  std::string name;
  engine::AudioClipRef clip;
  engine::AudioMixerGroup* mixer = nullptr;
  float volume = 0.7f;
  float pitch = 1.0f;
  bool loop = false;
  engine::Ref<engine::AudioSource> source;

  // Binds the source and copies clip, mixer group and loop flag onto it.
  void SetSource(engine::AudioSource& _source);
  // Copies volume and pitch onto the source, then starts it (restarting it if it is
  // still sounding).
  void Play();
  void Stop();
  bool IsPlaying() const;

  // name, volume, pitch and loop, each under `prefix` (e.g. "sounds[3].").
  void Fields(engine::FieldList& f, const std::string& prefix);
};
