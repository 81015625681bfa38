/*
 * Drives one voice of the audio system on behalf of a component. Play brings the settings into
 * range and stores the handle of the voice it started; Stop, isPlaying and time go through that
 * handle, and disabling, destroying or changing the clip ends the voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() {
  if (voice_.valid()) AudioSystem::Get().StopVoice(voice_);
}

void AudioSource::SetClip(AudioClipRef clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.05f, 4.0f); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::SetDistanceRange(float minDistance, float maxDistance) {
  minDistance_ = std::max(minDistance, 0.01f);
  // A maximum below the minimum is raised to it: 5 and 2 become 5 and 5.
  maxDistance_ = std::max(maxDistance, minDistance_);
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  // Fields may have been written directly (scripts, the overlay): keep them in range.
  SetVolume(volume_);
  SetPitch(pitch_);
  SetSpatialBlend(spatialBlend_);
  voice_ = AudioSystem::Get().StartVoice(*this);
  if (voice_.valid()) ++playCount_;
}

void AudioSource::Stop() {
  if (!voice_.valid()) return;
  AudioSystem::Get().StopVoice(voice_);
  // Clearing the handle makes later stops, from OnDestroy or the destructor, do nothing.
  voice_ = {};
}

// A valid handle alone says only that a voice was started, so the system is asked whether it still
// runs.
bool AudioSource::isPlaying() const { return voice_.valid() && AudioSystem::Get().VoiceActive(voice_); }

float AudioSource::time() const {
  return voice_.valid() ? static_cast<float>(AudioSystem::Get().VoicePositionSeconds(voice_)) : 0.0f;
}

void AudioSource::Fields(FieldList& f) {
  f.Add("volume", volume_);
  f.Add("pitch", pitch_);
  f.Add("loop", loop_);
  f.Add("playOnAwake", playOnAwake_);
  f.Add("spatialBlend", spatialBlend_);
  f.Add("minDistance", minDistance_);
  f.Add("maxDistance", maxDistance_);
}

void AudioSource::OnEnable() {
  // Runs at each enabling, not just the first.
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
