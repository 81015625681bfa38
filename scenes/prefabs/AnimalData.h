// AnimalData: the species of the world as the designers set them in data/animals.toml:
// looks, size, speeds, hit points, damage, call and reactions. Read when a scene is
// built; a malformed file yields no species and a message naming file, line and field.
#pragma once

#include <string>
#include <vector>

#include "scenes/models/AnimalModel.h"

namespace scenes::prefabs {

struct AnimalSpec {
  std::string name;  // the kind's name: the label, and what kill targets name
  models::Species model = models::Species::Goat;
  // "Enemy" for animals the lion strikes down; "Rabbit" or "Chicken" for small prey
  // caught whole on contact.
  std::string tag = "Enemy";
  bool wild = false;  // chases and strikes the lion; prey flee and freeze
  float size = 1.0f;
  float walkSpeed = 1.5f;  // wandering, metres per second
  float runSpeed = 6.0f;   // fleeing or chasing
  float hitPoints = 50;
  int damage = 0;  // one strike's damage to the lion (wild animals)
  float stopDistance = 2.0f;
  float followRange = 10.0f;
  float attackRange = 3.0f;
  float offsetDist = 5.0f;
  std::string call;  // clip of its call (ClipLibrary name)
  float callPitch = 1.0f;
};

struct AnimalDataResult {
  std::vector<AnimalSpec> animals;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
  // The species called `name` (exact), or null.
  const AnimalSpec* Find(const std::string& name) const;
};

// `sourceName` names the text in messages (usually its path).
AnimalDataResult ParseAnimals(const std::string& text, const std::string& sourceName);
AnimalDataResult LoadAnimals(const std::string& path);

}  // namespace scenes::prefabs
