/*
 * Hands out copies of presets from a table that is loaded on the first call and kept for the rest
 * of the run. A failed load is logged once and not tried again; callers then get default settings,
 * as they do for a preset out of range.
 */
#include "platform/particles/ParticleSettings.h"

#include "platform/content/ContentDir.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticlePresets.h"

namespace engine {

ParticleSettings MakeParticlePreset(ParticlePreset preset) {
  static const ParticlePresetsResult loaded = [] {
    ParticlePresetsResult r = LoadParticlePresets(FindContentDir() + "/particles.toml");
    if (!r.ok()) Log::Error(r.error);
    return r;
  }();
  const int i = static_cast<int>(preset);
  return i >= 0 && i < kParticlePresetCount ? loaded.presets[static_cast<size_t>(i)] : ParticleSettings{};
}

}  // namespace engine
