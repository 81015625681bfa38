/*
 * Describes one mixer bus and works out its overall gain.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent), index_(index) {}

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.0f;
  // Ends at Master, whose parent is null: Music and Master both at -20 dB give 0.1 times 0.1, or
  // 0.01.
  for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToGain(g->volumeDb());
  return gain;
}

}  // namespace engine
