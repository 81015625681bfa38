/*
 * Reads the preset file into one settings entry per preset, indexed by the enum's value. Parsing
 * from text and loading from disk meet in FromFile(), which rejects unknown tables, then reads the
 * presets in enum order through ReadPreset(). The first error stops the work and is the one
 * reported, and a failed result holds default settings only.
 */
#include "platform/particles/ParticlePresets.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/content/ContentFile.h"

namespace engine {

namespace {

// Indexed by the ParticlePreset value, so the order must match the enum. A name too few would
// still compile and leave a null pointer at the end.
constexpr const char* kNames[kParticlePresetCount] = {
    "fire_breath", "flight_sparkles", "fireworks", "coin_pickup", "blood", "hit", "dust"};

std::string ReadPreset(const ContentTable& t, const std::string& what, ParticleSettings& s) {
  // Positions in these two lists become enum values by a cast below, so they must follow
  // EmitterShape and ParticleBlend: "cone" is 1, as is EmitterShape::Cone.
  static constexpr std::string_view kShapes[] = {"point", "cone", "sphere"};
  static constexpr std::string_view kBlends[] = {"additive", "alpha"};
  // The choices are read as ints, so the enums pass through these two. They start from the current
  // values, so that a key left out keeps the default.
  int shape = static_cast<int>(s.shape), blend = static_cast<int>(s.blend);
  const ContentField fields[] = {
      ContentField::Int("max_particles", &s.maxParticles, 1, 100000).Optional(),
      ContentField::Bool("looping", &s.looping).Optional(),
      ContentField::Number("duration", &s.duration, 0, 3600).Optional(),
      ContentField::Number("rate", &s.rate, 0, 100000).Optional(),
      ContentField::Int("burst", &s.burst, 0, 100000).Optional(),
      ContentField::Int("burst_repeat", &s.burstRepeat, 0, 1000000000).Optional(),
      ContentField::Number("burst_interval", &s.burstInterval, 0.01, 3600).Optional(),
      ContentField::Number("burst_spread", &s.burstSpread, 0, 1000).Optional(),
      ContentField::Bool("colour_per_burst", &s.colorPerBurst).Optional(),
      ContentField::Choice("shape", &shape, kShapes).Optional(),
      ContentField::Number("cone_angle", &s.coneAngle, 0, 180).Optional(),
      ContentField::Number("radius", &s.radius, 0, 1000).Optional(),
      ContentField::Pair("lifetime", &s.lifetime, 0, 3600).Optional(),
      ContentField::Pair("speed", &s.speed, 0, 1000).Optional(),
      ContentField::Vector("gravity", &s.gravity, -1000, 1000).Optional(),
      ContentField::Number("drag", &s.drag, 0, 100).Optional(),
      ContentField::Pair("start_size", &s.startSize, 0, 100).Optional(),
      ContentField::Number("end_size_factor", &s.endSizeFactor, 0, 100).Optional(),
      ContentField::Rgba("start_colour", &s.startColor, 0, 1).Optional(),
      ContentField::Rgba("end_colour", &s.endColor, 0, 1).Optional(),
      ContentField::Rgba("colour_variation", &s.colorVariation, 0, 1).Optional(),
      ContentField::Choice("blend", &blend, kBlends).Optional(),
      ContentField::Bool("world_space", &s.worldSpace).Optional(),
      ContentField::Number("spin", &s.spin, -100000, 100000).Optional(),
  };
  std::string error = t.Read(what, fields);
  // Copied back even after an error; FromFile() then throws the whole set away.
  s.shape = static_cast<EmitterShape>(shape);
  s.blend = static_cast<ParticleBlend>(blend);
  return error;
}

ParticlePresetsResult FromFile(const ContentFile& file) {
  ParticlePresetsResult r;
  r.error = file.error();
  const ContentTable root = file.root();
  for (const std::string& key : root.Keys()) {
    bool known = false;
    for (const char* name : kNames) known = known || key == name;
    // The ok() test keeps an earlier error, such as one from the file itself, from being
    // overwritten.
    if (r.ok() && !known) r.error = root.Fail("", key, "unknown effect");
  }
  for (int i = 0; r.ok() && i < kParticlePresetCount; ++i) {
    std::optional<ContentTable> t;
    r.error = root.Section("", kNames[i], t);
    // Fields may be left out, but tables may not: each preset needs its own, even an empty one.
    if (r.ok() && !t) r.error = root.Fail("", kNames[i], "missing");
    // The prefix puts the table into messages, as in "fire_breath." before a field's name.
    if (r.ok()) r.error = ReadPreset(*t, std::string(kNames[i]) + ".", r.presets[static_cast<size_t>(i)]);
  }
  if (!r.ok()) r.presets = {};  // never half-loaded
  return r;
}

}  // namespace

const char* ParticlePresetName(ParticlePreset preset) {
  const int i = static_cast<int>(preset);
  // A value outside the enum gives an empty name instead of reading past the table.
  return i >= 0 && i < kParticlePresetCount ? kNames[i] : "";
}

ParticlePresetsResult ParseParticlePresets(const std::string& text, const std::string& sourceName) {
  return FromFile(ContentFile::Parse(text, sourceName));
}

ParticlePresetsResult LoadParticlePresets(const std::string& path) {
  return FromFile(ContentFile::Load(path));
}

}  // namespace engine
