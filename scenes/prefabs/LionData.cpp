/*
 * Turns the lion tables of a content file into a list of LionSpec in file order, all or nothing.
 * ParseLions and LoadLions differ only in where the text comes from; both hand a ContentFile to
 * FromFile, which calls ReadLion for each table. The error string drives the flow: each step runs
 * only while it is empty, so the first failure is the one reported.
 */
#include "scenes/prefabs/LionData.h"

#include "platform/content/ContentFile.h"

namespace scenes::prefabs {

namespace {

using engine::ContentField;
using engine::ContentTable;

// Returns an empty string on success. The zero-based index goes into the message prefix, so the
// second lion's fields are reported under "lion[1]." and its figures under "lion[1].display.".
std::string ReadLion(const ContentTable& t, int index, LionSpec& l) {
  const std::string what = "lion[" + std::to_string(index) + "].";
  LionDisplayFigures& d = l.display;
  const ContentField display[] = {
      ContentField::Number("walk", &d.walk, 0, 1000),
      ContentField::Number("run", &d.run, 0, 1000),
      ContentField::Number("jump", &d.jump, 0, 1000),
      ContentField::Number("health", &d.health, 0, 100000),
      ContentField::Number("walk_bar", &d.walkBar, 0, 1000),
      ContentField::Number("run_bar", &d.runBar, 0, 1000),
      ContentField::Number("jump_bar", &d.jumpBar, 0, 1000),
      ContentField::Number("health_bar", &d.healthBar, 0, 100000),
  };
  // Each entry pairs a key with the member it fills and its allowed range. Only `size` is
  // optional; when left out, the 1.0 set in LionSpec stands.
  const ContentField fields[] = {
      ContentField::Text("name", &l.name).NotEmpty(),
      ContentField::Int("price", &l.price, 0, 100000000),
      ContentField::Colour("coat", &l.coat),
      ContentField::Colour("mane", &l.mane),
      ContentField::Colour("wings", &l.wings),
      ContentField::Number("max_stamina", &l.maxStamina, 1, 10000),
      ContentField::Number("stamina_drain", &l.staminaDrain, 0, 10000),
      ContentField::Number("flight_speed", &l.flightSpeed, 0, 200),
      ContentField::Number("climb_factor", &l.climbFactor, 0, 200),
      ContentField::Int("damage", &l.damage, 0, 100000),
      ContentField::Number("hit_points", &l.hitPoints, 1, 100000),
      ContentField::Number("walk_speed", &l.walkSpeed, 0.1, 50),
      ContentField::Number("run_speed", &l.runSpeed, 0.1, 50),
      ContentField::Number("size", &l.size, 0.25, 4).Optional(),
  };
  std::string error = t.Read(what, fields, {"display"});
  if (!error.empty()) return error;
  // The display figures are a table of their own.
  std::optional<ContentTable> figures;
  // An absent table is not an error here: `figures` just stays empty, so the next check has to
  // report it.
  error = t.Section(what, "display", figures);
  if (!error.empty()) return error;
  if (!figures) return t.Fail(what, "display", "missing");
  return figures->Read(what + "display.", display);
}

LionDataResult FromFile(const engine::ContentFile& file) {
  LionDataResult result;
  // A failure to load or parse arrives here and makes the guards below skip all the reading.
  result.error = file.error();
  std::vector<ContentTable> lions;
  if (result.ok()) result.error = file.root().List("", "lion", lions);
  if (result.ok() && lions.empty())
    result.error = file.source() + ":1: lion: at least one [[lion]] table is needed";
  if (result.ok()) result.error = file.root().Read("", {}, {"lion"});
  for (size_t i = 0; result.ok() && i < lions.size(); ++i) {
    // A fresh spec for each table, so an omitted size falls back to the default, not to the
    // previous lion's value.
    LionSpec spec;
    result.error = ReadLion(lions[i], static_cast<int>(i), spec);
    if (result.ok()) result.lions.push_back(std::move(spec));
  }
  // If the third lion fails, the two already stored are dropped as well.
  if (!result.ok()) result.lions.clear();  // never half-loaded
  return result;
}

}  // namespace

LionDataResult ParseLions(const std::string& text, const std::string& sourceName) {
  return FromFile(engine::ContentFile::Parse(text, sourceName));
}

LionDataResult LoadLions(const std::string& path) { return FromFile(engine::ContentFile::Load(path)); }

}  // namespace scenes::prefabs
