// AnimalModel: the animals of the world, each recognisable by its outline and colours:
// antlers, stripes, thin horns, beards, humps, long ears, combs, tusks.
#pragma once

#include <optional>
#include <string_view>

#include "scenes/models/CreatureModel.h"

namespace engine {
class Entity;
}

namespace scenes::models {

enum class Species {
  Deer,
  Zebra,
  Gazelle,
  Goat,
  Buffalo,
  Rabbit,
  Chicken,
  Hyena,
  Wolf,
  Bear,
  Rhino,
  Elephant,
  Count
};

const char* SpeciesName(Species species);
// By name as the data files write it ("deer", "Zebra", ...); empty if unknown.
std::optional<Species> SpeciesFromName(std::string_view name);

// The species' body proportions at size 1 (for clips and colliders before building).
engine::QuadrupedProportions SpeciesProportions(Species species, float size = 1.0f);

// Builds the rig and its meshes below `root`. Call while the scene is being built.
CreatureModel BuildAnimalModel(engine::Entity& root, Species species, float size = 1.0f);

}  // namespace scenes::models
