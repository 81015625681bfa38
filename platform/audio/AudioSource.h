// AudioSource: plays a clip through a mixer group. Playing a source that is already
// playing restarts it from the beginning (one source never overlaps itself). A source
// with spatial blend 1 is heard from its position relative to the AudioListener: full
// volume within minDistance, falling off as minDistance / distance, silent beyond
// maxDistance, panned left and right. Blend 0 is heard the same everywhere.
// Disabling or destroying the source stops it.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioMixerGroup;

// Which voice of the audio system a source is using (the generation tells a reused
// voice from the one the source started).
struct VoiceHandle {
  int index = -1;
  uint32_t generation = 0;
  bool valid() const { return index >= 0; }
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Changing the clip stops what is playing.
  void SetClip(AudioClipRef clip);
  const AudioClipRef& clip() const { return clip_; }
  // Null plays through "SFX".
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }
  AudioMixerGroup* outputAudioMixerGroup() const { return output_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  // 0 to 1.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Playback speed (and so pitch); 1 is the clip as made. Kept within 0.05 to 4.
  void SetPitch(float pitch);
  float pitch() const { return pitch_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  // 0 = heard the same everywhere, 1 = fully positional.
  void SetSpatialBlend(float blend);
  float spatialBlend() const { return spatialBlend_; }
  void SetDistanceRange(float minDistance, float maxDistance);
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }

  // Starts from the beginning (restarting if already playing). Without a clip, or on
  // a source that is not active and enabled, nothing plays.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip (0 when not playing).
  float time() const;
  // How many times Play started the clip (tests and the developer overlay).
  int playCount() const { return playCount_; }

  void Fields(FieldList& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- audio system internals ---
  VoiceHandle voice() const { return voice_; }
  void ForgetVoice() { voice_ = {}; }

 private:
  AudioClipRef clip_;
  AudioMixerGroup* output_ = nullptr;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playOnAwake_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  int playCount_ = 0;
  VoiceHandle voice_;
};

}  // namespace engine
