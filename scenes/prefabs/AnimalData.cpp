/*
 * Reads the list of animals from a content file and checks the rules that span several fields.
 * FromFile collects the tables, ReadAnimal fills and checks one spec, and Find guards against
 * repeated names. The first error ends the loading and empties the list, so a caller gets either
 * the full list or none of it.
 */
#include "scenes/prefabs/AnimalData.h"

#include "platform/content/ContentFile.h"
#include "platform/content/MessageText.h"

namespace scenes::prefabs {

namespace {

using engine::ContentField;
using engine::ContentTable;

std::string ReadAnimal(const ContentTable& t, int index, AnimalSpec& a) {
  const std::string what = "animal[" + std::to_string(index) + "].";
  std::string model;
  // Record whether the file set each range, so the comparison further down is made only when at
  // least one was written.
  bool sawFollow = false, sawAttack = false;
  const ContentField fields[] = {
      ContentField::Text("name", &a.name),
      ContentField::Text("model", &model),
      ContentField::Text("tag", &a.tag).Optional(),
      ContentField::Bool("wild", &a.wild),
      ContentField::Number("size", &a.size, 0.2, 5).Optional(),
      ContentField::Number("walk_speed", &a.walkSpeed, 0.1, 30),
      ContentField::Number("run_speed", &a.runSpeed, 0.1, 40),
      ContentField::Number("hit_points", &a.hitPoints, 1, 100000),
      ContentField::Int("damage", &a.damage, 0, 100000).Optional(),
      ContentField::Number("stop_distance", &a.stopDistance, 0, 100),
      ContentField::Number("follow_range", &a.followRange, 0.5, 200).Optional().Seen(&sawFollow),
      ContentField::Number("attack_range", &a.attackRange, 0.1, 100).Optional().Seen(&sawAttack),
      ContentField::Number("offset_dist", &a.offsetDist, 0, 100).Optional(),
      ContentField::Text("call", &a.call),
      ContentField::Number("call_pitch", &a.callPitch, 0.05, 4).Optional(),
  };
  std::string error = t.Read(what, fields);
  if (!error.empty()) return error;
  if (a.name.empty()) return t.Fail(what, "name", "must not be empty");
  const std::optional<models::Species> species = models::SpeciesFromName(model);
  if (!species) return t.Fail(what, "model", "unknown model " + engine::QuoteForMessage(model));
  a.model = *species;
  // Runs on the final value, so a tag left at its default has to pass as well.
  if (a.tag != "Enemy" && a.tag != "Rabbit" && a.tag != "Chicken") {
    return t.Fail(what, "tag", "must be \"Enemy\", \"Rabbit\" or \"Chicken\"");
  }
  if (a.wild && a.tag != "Enemy") return t.Fail(what, "wild", "small prey cannot be wild");
  if (a.wild && a.damage <= 0) return t.Fail(what, "damage", "a wild animal needs damage above 0");
  // If just one range is written, it is compared with the other's default. Equal values fail too:
  // an attack_range of 5 with a follow_range of 5 is refused.
  if ((sawFollow || sawAttack) && !(a.attackRange < a.followRange)) {
    return t.Fail(what, "attack_range", "must be below follow_range");
  }
  return {};
}

AnimalDataResult FromFile(const engine::ContentFile& file) {
  AnimalDataResult result;
  result.error = file.error();
  std::vector<ContentTable> animals;
  if (result.ok()) result.error = file.root().List("", "animal", animals);
  if (result.ok() && animals.empty())
    result.error = file.source() + ":1: animal: at least one [[animal]] table is needed";
  // Reads no fields of its own; it names `animal` as the one key expected at the top level.
  if (result.ok()) result.error = file.root().Read("", {}, {"animal"});
  for (size_t i = 0; result.ok() && i < animals.size(); ++i) {
    AnimalSpec spec;
    const int index = static_cast<int>(i);
    result.error = ReadAnimal(animals[i], index, spec);
    // The list holds only earlier animals at this point, because the spec is added after the
    // check. Adding it first would make each name clash with itself.
    if (result.ok() && result.Find(spec.name)) {
      result.error = engine::OneLine(animals[i].Where() + ": animal[" + std::to_string(index) +
                                     "].name: " + engine::QuoteForMessage(spec.name) + " is already used");
    }
    if (result.ok()) result.animals.push_back(std::move(spec));
  }
  if (!result.ok()) result.animals.clear();  // never half-loaded
  return result;
}

}  // namespace

// Compares names exactly, from front to back, and gives null when none matches. The pointer leads
// into `animals`, so it must not be used after that vector changes or the result is destroyed.
const AnimalSpec* AnimalDataResult::Find(const std::string& name) const {
  for (const AnimalSpec& a : animals) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

AnimalDataResult ParseAnimals(const std::string& text, const std::string& sourceName) {
  return FromFile(engine::ContentFile::Parse(text, sourceName));
}

AnimalDataResult LoadAnimals(const std::string& path) { return FromFile(engine::ContentFile::Load(path)); }

}  // namespace scenes::prefabs
