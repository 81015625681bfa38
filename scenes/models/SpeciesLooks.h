// SpeciesLooks: the look of every species, read from data/species.toml. The game reads
// the shipped file once, on first use; start-up checks it before that with the same
// one-line "file:line: field: problem" messages as every content file.
#pragma once

#include <array>
#include <string>

#include "scenes/models/AnimalModel.h"
#include "scenes/models/SpeciesLook.h"

namespace scenes::models {

struct SpeciesLooksResult {
  std::array<SpeciesLook, static_cast<size_t>(Species::Count)> looks;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

SpeciesLooksResult ParseSpeciesLooks(const std::string& text, const std::string& sourceName);
SpeciesLooksResult LoadSpeciesLooks(const std::string& path);

// The look of a species from the content folder's species.toml (a bad file is logged
// once and gives default looks).
const SpeciesLook& LookOf(Species species);

}  // namespace scenes::models
