/*
 * Runs the loaders of a content folder one after another purely for their error text, dropping the
 * data they return. Each step runs only while error is empty, so a first problem hides those in
 * later files.
 */
#include "scenes/common/ContentCheck.h"

#include "platform/particles/ParticlePresets.h"
#include "scenes/common/SettingsFile.h"
#include "scenes/level/LevelWorlds.h"
#include "scenes/models/SpeciesLooks.h"
#include "scenes/prefabs/LionData.h"

namespace scenes {

std::string CheckContent(const std::string& dir) {
  std::string error = LoadSettings(dir + "/settings.toml").error;
  if (error.empty()) error = CheckLevelContent(dir);
  if (error.empty()) error = prefabs::LoadLions(dir + "/lions.toml").error;
  if (error.empty()) error = models::LoadSpeciesLooks(dir + "/species.toml").error;
  if (error.empty()) error = engine::LoadParticlePresets(dir + "/particles.toml").error;
  return error;
}

}  // namespace scenes
