#include "scenes/prefabs/LionData.h"

#include <toml++/toml.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/core/TextFile.h"

namespace prefabs {

namespace {

std::string Where(const std::string& source, const toml::source_region& region) {
  return source + ":" + std::to_string(region.begin.line);
}

// One field of a lion: how to read it and whether a lion must have it.
struct Field {
  std::string_view key;
  bool required;
  enum Kind { Text, Int, Number, Colour } kind;
  double min = 0, max = 0;  // for Int and Number
  void* out = nullptr;
};

bool ParseColour(std::string_view s, engine::Vec3& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    int n = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = s[static_cast<size_t>(1 + i * 2 + j)];
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        return false;
      }
      n = n * 16 + d;
    }
    v[i] = n;
  }
  out = engine::Vec3(v[0], v[1], v[2]) / 255.0f;
  return true;
}

std::string Range(const Field& f) {
  std::ostringstream s;
  s << "must be a " << (f.kind == Field::Int ? "whole number" : "number") << " from " << f.min << " to "
    << f.max;
  return s.str();
}

// Reads one value; an empty string on success, else what is wrong with it.
std::string Read(const Field& f, const toml::node& n) {
  switch (f.kind) {
    case Field::Text: {
      auto v = n.value_exact<std::string>();
      if (!v || v->empty()) return "must be a non-empty string in double quotes";
      *static_cast<std::string*>(f.out) = *v;
      return {};
    }
    case Field::Colour: {
      auto v = n.value_exact<std::string>();
      if (!v || !ParseColour(*v, *static_cast<engine::Vec3*>(f.out)))
        return "must be a colour like \"#C99A4B\"";
      return {};
    }
    case Field::Int: {
      auto v = n.value_exact<int64_t>();
      if (!v || *v < f.min || *v > f.max) return Range(f);
      *static_cast<int*>(f.out) = static_cast<int>(*v);
      return {};
    }
    case Field::Number: {
      std::optional<double> v;
      if (n.is_floating_point() || n.is_integer()) v = n.value<double>();
      if (!v || !std::isfinite(*v) || *v < f.min || *v > f.max) return Range(f);
      *static_cast<float*>(f.out) = static_cast<float>(*v);
      return {};
    }
  }
  return "cannot be read";
}

// Reads the fields of `table` into `fields`; an empty string or the first message.
std::string ReadTable(const std::string& source, const toml::table& table, std::string_view what,
                      Field* fields, size_t count, std::string_view subTable = {}) {
  for (const auto& [key, node] : table) {
    if (!subTable.empty() && key.str() == subTable) continue;
    const Field* found = nullptr;
    for (size_t i = 0; i < count; ++i) {
      if (fields[i].key == key.str()) found = &fields[i];
    }
    if (!found)
      return Where(source, key.source()) + ": " + std::string(what) + std::string(key.str()) +
             ": unknown field";
    std::string why = Read(*found, node);
    if (!why.empty())
      return Where(source, node.source()) + ": " + std::string(what) + std::string(key.str()) + ": " + why;
  }
  for (size_t i = 0; i < count; ++i) {
    if (fields[i].required && !table.contains(fields[i].key)) {
      return Where(source, table.source()) + ": " + std::string(what) + std::string(fields[i].key) +
             ": missing";
    }
  }
  return {};
}

std::string ReadLion(const std::string& source, const toml::table& t, int index, LionSpec& l) {
  const std::string what = "lion[" + std::to_string(index) + "].";
  LionDisplayFigures& d = l.display;
  Field display[] = {
      {"walk", true, Field::Number, 0, 1000, &d.walk},
      {"run", true, Field::Number, 0, 1000, &d.run},
      {"jump", true, Field::Number, 0, 1000, &d.jump},
      {"health", true, Field::Number, 0, 100000, &d.health},
      {"walk_bar", true, Field::Number, 0, 1000, &d.walkBar},
      {"run_bar", true, Field::Number, 0, 1000, &d.runBar},
      {"jump_bar", true, Field::Number, 0, 1000, &d.jumpBar},
      {"health_bar", true, Field::Number, 0, 100000, &d.healthBar},
  };
  Field fields[] = {
      {"name", true, Field::Text, 0, 0, &l.name},
      {"price", true, Field::Int, 0, 100000000, &l.price},
      {"coat", true, Field::Colour, 0, 0, &l.coat},
      {"mane", true, Field::Colour, 0, 0, &l.mane},
      {"wings", true, Field::Colour, 0, 0, &l.wings},
      {"max_stamina", true, Field::Number, 1, 10000, &l.maxStamina},
      {"stamina_drain", true, Field::Number, 0, 10000, &l.staminaDrain},
      {"flight_speed", true, Field::Number, 0, 200, &l.flightSpeed},
      {"climb_factor", true, Field::Number, 0, 200, &l.climbFactor},
      {"damage", true, Field::Int, 0, 100000, &l.damage},
      {"hit_points", true, Field::Number, 1, 100000, &l.hitPoints},
      {"walk_speed", true, Field::Number, 0.1, 50, &l.walkSpeed},
      {"run_speed", true, Field::Number, 0.1, 50, &l.runSpeed},
      {"size", false, Field::Number, 0.25, 4, &l.size},
  };
  std::string error = ReadTable(source, t, what, fields, std::size(fields), "display");
  if (!error.empty()) return error;
  // The display figures are a table of their own.
  const toml::node* sub = t.get("display");
  if (!sub) return Where(source, t.source()) + ": " + what + "display: missing";
  const toml::table* figures = sub->as_table();
  if (!figures) return Where(source, sub->source()) + ": " + what + "display: must be a table";
  return ReadTable(source, *figures, what + "display.", display, std::size(display));
}

}  // namespace

LionDataResult ParseLions(const std::string& text, const std::string& sourceName) {
  LionDataResult result;
  toml::table root;
  try {
    root = toml::parse(text, std::string_view(sourceName));
  } catch (const toml::parse_error& e) {
    result.error = Where(sourceName, e.source()) + ": " + std::string(e.description());
    return result;
  }
  const toml::node* list = root.get("lion");
  const toml::array* lions = list ? list->as_array() : nullptr;
  if (!lions || lions->empty()) {
    result.error = sourceName + ":1: lion: at least one [[lion]] table is needed";
    return result;
  }
  for (const auto& [key, node] : root) {
    if (key.str() != "lion") {
      result.error = Where(sourceName, key.source()) + ": " + std::string(key.str()) + ": unknown field";
      return result;
    }
  }
  int index = 0;
  for (const toml::node& node : *lions) {
    const toml::table* t = node.as_table();
    if (!t) {
      result.error =
          Where(sourceName, node.source()) + ": lion[" + std::to_string(index) + "]: must be a table";
      break;
    }
    LionSpec spec;
    result.error = ReadLion(sourceName, *t, index, spec);
    if (!result.error.empty()) break;
    result.lions.push_back(std::move(spec));
    ++index;
  }
  if (!result.error.empty()) result.lions.clear();  // never half-loaded
  return result;
}

LionDataResult LoadLions(const std::string& path) {
  const std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) {
    LionDataResult result;
    result.error = path + ": cannot read the lions file";
    return result;
  }
  return ParseLions(*text, path);
}

}  // namespace prefabs
