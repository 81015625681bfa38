// AudioManager: the registry of named sounds that music and effects are played
// through. The first copy created registers itself in `instance` and survives scene
// loads; a later copy (a scene that holds one loaded again) destroys its own entity
// and leaves the first one, and what it is playing, alone. Before its first frame the
// registry gives every record one source, on a child entity named
// "Sound_<index>_<name>".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/audio/Sound.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioManager : public engine::Component {
 public:
  static engine::Ref<AudioManager> instance;

  std::vector<Sound> sounds;

  // Plays / stops the first record named exactly `_name`; an unknown name does nothing.
  void PlaySound(std::string_view _name);
  void StopSound(std::string_view _name);
  void Play(std::string_view _name) { PlaySound(_name); }
  void Stop(std::string_view _name) { StopSound(_name); }
  // Whether the first record named `_name` is sounding (false for an unknown name).
  bool IsPlaying(std::string_view _name) const;
  // The first record named `_name`, or null.
  Sound* Find(std::string_view _name);
  const Sound* Find(std::string_view _name) const;

  // Whether the live registry plays `_name` (false when there is no registry).
  static bool IsSoundPlaying(std::string_view _name);

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldList& f) override;

 private:
  bool sourcesMade_ = false;
};
