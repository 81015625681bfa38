#include "scenes/prefabs/AnimalData.h"

#include "scenes/prefabs/TomlFields.h"

namespace prefabs {

namespace {

using content::TomlField;
using content::Where;

std::string ReadAnimal(const std::string& source, const toml::table& t, int index, AnimalSpec& a) {
  const std::string what = "animal[" + std::to_string(index) + "].";
  std::string model;
  bool sawFollow = false, sawAttack = false;
  TomlField fields[] = {
      {"name", true, TomlField::Text, 0, 0, &a.name},
      {"model", true, TomlField::Text, 0, 0, &model},
      {"tag", false, TomlField::Text, 0, 0, &a.tag},
      {"wild", true, TomlField::Bool, 0, 0, &a.wild},
      {"size", false, TomlField::Number, 0.2, 5, &a.size},
      {"walk_speed", true, TomlField::Number, 0.1, 30, &a.walkSpeed},
      {"run_speed", true, TomlField::Number, 0.1, 40, &a.runSpeed},
      {"hit_points", true, TomlField::Number, 1, 100000, &a.hitPoints},
      {"damage", false, TomlField::Int, 0, 100000, &a.damage},
      {"stop_distance", true, TomlField::Number, 0, 100, &a.stopDistance},
      {"follow_range", false, TomlField::Number, 0.5, 200, &a.followRange, &sawFollow},
      {"attack_range", false, TomlField::Number, 0.1, 100, &a.attackRange, &sawAttack},
      {"offset_dist", false, TomlField::Number, 0, 100, &a.offsetDist},
      {"call", true, TomlField::Text, 0, 0, &a.call},
      {"call_pitch", false, TomlField::Number, 0.05, 4, &a.callPitch},
  };
  std::string error = content::ReadFields(source, t, what, fields, std::size(fields));
  if (!error.empty()) return error;
  auto at = [&](std::string_view key) {
    const toml::node* n = t.get(key);
    return Where(source, n ? n->source() : t.source());
  };
  if (a.name.empty()) return at("name") + ": " + what + "name: must not be empty";
  const std::optional<models::Species> species = models::SpeciesFromName(model);
  if (!species) return at("model") + ": " + what + "model: unknown model \"" + model + "\"";
  a.model = *species;
  if (a.tag != "Enemy" && a.tag != "Rabbit" && a.tag != "Chicken") {
    return at("tag") + ": " + what + "tag: must be \"Enemy\", \"Rabbit\" or \"Chicken\"";
  }
  if (a.wild && a.tag != "Enemy") return at("wild") + ": " + what + "wild: small prey cannot be wild";
  if (a.wild && a.damage <= 0)
    return at("damage") + ": " + what + "damage: a wild animal needs damage above 0";
  if ((sawFollow || sawAttack) && !(a.attackRange < a.followRange)) {
    return at("attack_range") + ": " + what + "attack_range: must be below follow_range";
  }
  return {};
}

}  // namespace

const AnimalSpec* AnimalDataResult::Find(const std::string& name) const {
  for (const AnimalSpec& a : animals) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

AnimalDataResult ParseAnimals(const std::string& text, const std::string& sourceName) {
  AnimalDataResult result;
  toml::table root;
  if (!content::ParseToml(text, sourceName, root, result.error)) return result;
  for (const auto& [key, node] : root) {
    if (key.str() != "animal") {
      result.error = Where(sourceName, key.source()) + ": " + std::string(key.str()) + ": unknown field";
      return result;
    }
  }
  const toml::node* list = root.get("animal");
  const toml::array* animals = list ? list->as_array() : nullptr;
  if (!animals || animals->empty()) {
    result.error = sourceName + ":1: animal: at least one [[animal]] table is needed";
    return result;
  }
  int index = 0;
  for (const toml::node& node : *animals) {
    const toml::table* t = node.as_table();
    if (!t) {
      result.error =
          Where(sourceName, node.source()) + ": animal[" + std::to_string(index) + "]: must be a table";
      break;
    }
    AnimalSpec spec;
    result.error = ReadAnimal(sourceName, *t, index, spec);
    if (!result.error.empty()) break;
    if (result.Find(spec.name)) {
      result.error = Where(sourceName, t->source()) + ": animal[" + std::to_string(index) + "].name: \"" +
                     spec.name + "\" is already used";
      break;
    }
    result.animals.push_back(std::move(spec));
    ++index;
  }
  if (!result.error.empty()) result.animals.clear();  // never half-loaded
  return result;
}

AnimalDataResult LoadAnimals(const std::string& path) {
  AnimalDataResult result;
  std::string text;
  if (!content::ReadTextFile(path, text, result.error)) return result;
  return ParseAnimals(text, path);
}

}  // namespace prefabs
