// ParticlePresets: the effects the game plays, read from data/particles.toml (one
// table per preset) with the same one-line "file:line: field: problem" messages as
// every content file. The game reads the shipped file once, on first use.
#pragma once

#include <array>
#include <string>

#include "platform/particles/ParticleSettings.h"

namespace engine {

inline constexpr int kParticlePresetCount = static_cast<int>(ParticlePreset::Dust) + 1;

struct ParticlePresetsResult {
  std::array<ParticleSettings, kParticlePresetCount> presets;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// The preset's table name in the file ("fire_breath", ...).
const char* ParticlePresetName(ParticlePreset preset);

ParticlePresetsResult ParseParticlePresets(const std::string& text, const std::string& sourceName);
ParticlePresetsResult LoadParticlePresets(const std::string& path);

}  // namespace engine
