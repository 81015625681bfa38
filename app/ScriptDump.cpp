/*
 * Builds one JSON object by appending to a single string, first the loaded scenes and then the
 * stored preferences. DumpWorldJson walks scenes, their entities and their components in nested
 * loops, and each level keeps its own first-item flag to place commas. Names and other text pass
 * through JsonString and coordinates through JsonNumber, while numeric preferences go through
 * StoredNumber.
 */
#include "app/ScriptDump.h"

#include "app/JsonText.h"
#include "app/ScriptValues.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace app {

using engine::Entity;

namespace {

// A stored number as JSON: integers exactly as stored, anything else through JsonNumber.
std::string StoredNumber(const std::string& v) {
  long l;
  if (ToLong(v, l)) return v;
  double d;
  // Text that does not parse as a number becomes null, so no bare word lands in the output.
  return ToDouble(v, d) ? JsonNumber(d) : "null";
}

}  // namespace

std::string DumpWorldJson() {
  std::string out = "{\"scenes\":[";
  bool firstScene = true;
  for (engine::Scene* s : engine::Runtime::Get().scenes().loadedScenes()) {
    out += firstScene ? "" : ",";
    firstScene = false;
    out += "{\"index\":" + std::to_string(s->buildIndex()) + ",\"name\":" + JsonString(s->name()) +
           ",\"entities\":[";
    bool first = true;
    s->ForEachEntity([&](const Entity& e) {
      const engine::Vec3 p = e.transform().position();
      out += first ? "" : ",";
      first = false;
      out += "{\"name\":" + JsonString(e.name()) + ",\"path\":" + JsonString(e.Path()) +
             ",\"tag\":" + JsonString(e.tag()) + ",\"active\":" + (e.activeInHierarchy() ? "true" : "false") +
             ",\"position\":[" + JsonNumber(p.x) + "," + JsonNumber(p.y) + "," + JsonNumber(p.z) +
             "],\"components\":[";
      bool fc = true;
      for (const auto& c : e.components()) {
        // Skipped before the comma is written and before fc changes, so a destroyed first
        // component leaves no stray comma.
        if (c->IsDestroyed()) continue;
        out += (fc ? "" : ",") + JsonString(c->TypeName());
        fc = false;
      }
      out += "]}";
    });
    out += "]}";
  }
  out += "],\"prefs\":{";
  bool first = true;
  engine::PrefStore::ForEach([&](const std::string& k, engine::PrefStore::Type type, const std::string& v) {
    out += (first ? "" : ",") + JsonString(k) + ":";
    first = false;
    out += type == engine::PrefStore::Type::String ? JsonString(v) : StoredNumber(v);
  });
  out += "}}";
  return out;
}

}  // namespace app
