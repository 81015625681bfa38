/*
 * Loads TOML text and copies its values into typed C++ variables, checking them on the way. A
 * caller gets the text, parses it into a table, then passes ReadFields an array of TomlField rows
 * that tie each key to an output address. ReadFields matches keys to rows, Read converts and
 * checks one value, and Where puts the source and line in front of a message. An empty string
 * means success; after a failure, fields read earlier have already been written.
 */
#include "scenes/prefabs/TomlFields.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/TextFile.h"

namespace content {

namespace {

std::string Range(const TomlField& f) {
  std::ostringstream s;
  s << "must be a " << (f.kind == TomlField::Int ? "whole number" : "number") << " from " << f.min << " to "
    << f.max;
  return s.str();
}

std::optional<double> Number(const toml::node& n) {
  if (n.is_floating_point() || n.is_integer()) {
    const std::optional<double> v = n.value<double>();
    // TOML allows inf and nan. A nan compares false with both bounds, so without this test it
    // would pass the range checks in Read.
    if (v && std::isfinite(*v)) return v;
  }
  return std::nullopt;
}

// Reads one value; an empty string on success, else what is wrong with it.
std::string Read(const TomlField& f, const toml::node& n) {
  // `out` is untyped, so `kind` alone decides the cast: the two must agree, and `out` must not be
  // null.
  switch (f.kind) {
    case TomlField::Text: {
      auto v = n.value_exact<std::string>();
      if (!v) return "must be a string in double quotes";
      *static_cast<std::string*>(f.out) = *v;
      return {};
    }
    case TomlField::Int: {
      // value_exact does no conversion, so 3.0 is refused for an Int field. The bounds must fit in
      // an int, as the value is narrowed after the check.
      auto v = n.value_exact<int64_t>();
      if (!v || static_cast<double>(*v) < f.min || static_cast<double>(*v) > f.max) return Range(f);
      *static_cast<int*>(f.out) = static_cast<int>(*v);
      return {};
    }
    case TomlField::Number: {
      const std::optional<double> v = Number(n);
      if (!v || *v < f.min || *v > f.max) return Range(f);
      *static_cast<float*>(f.out) = static_cast<float>(*v);
      return {};
    }
    case TomlField::Bool: {
      auto v = n.value_exact<bool>();
      if (!v) return "must be true or false";
      *static_cast<bool*>(f.out) = *v;
      return {};
    }
    case TomlField::Point: {
      const toml::array* a = n.as_array();
      std::ostringstream why;
      why << "must be a point [x, z] with each coordinate from " << f.min << " to " << f.max;
      // The size is checked before get(0) and get(1) are dereferenced, since get returns null past
      // the end.
      if (!a || a->size() != 2) return why.str();
      const std::optional<double> x = Number(*a->get(0));
      const std::optional<double> z = Number(*a->get(1));
      if (!x || !z || *x < f.min || *x > f.max || *z < f.min || *z > f.max) return why.str();
      *static_cast<engine::Vec2*>(f.out) = engine::Vec2(static_cast<float>(*x), static_cast<float>(*z));
      return {};
    }
  }
  return "cannot be read";
}

}  // namespace

std::string Where(const std::string& source, const toml::source_region& region) {
  return source + ":" + std::to_string(region.begin.line);
}

std::string ReadFields(const std::string& source, const toml::table& table, std::string_view what,
                       TomlField* fields, size_t count, const std::vector<std::string_view>& skip) {
  for (const auto& [key, node] : table) {
    bool skipped = false;
    for (std::string_view s : skip) skipped = skipped || key.str() == s;
    if (skipped) continue;
    const TomlField* found = nullptr;
    // There is no early exit, so if two rows share a key the last one wins.
    for (size_t i = 0; i < count; ++i) {
      if (fields[i].key == key.str()) found = &fields[i];
    }
    const std::string name = std::string(what) + std::string(key.str());
    if (!found) return Where(source, key.source()) + ": " + name + ": unknown field";
    std::string why = Read(*found, node);
    if (!why.empty()) return Where(source, node.source()) + ": " + name + ": " + why;
    // The flag is only ever set, never cleared, so the caller must start it at false.
    if (found->seen) *found->seen = true;
  }
  // Absent keys can't turn up in the loop above, so required ones need this second pass; the
  // message points at the table's own line.
  for (size_t i = 0; i < count; ++i) {
    if (fields[i].required && !table.contains(fields[i].key)) {
      return Where(source, table.source()) + ": " + std::string(what) + std::string(fields[i].key) +
             ": missing";
    }
  }
  return {};
}

bool ParseToml(const std::string& text, const std::string& source, toml::table& out, std::string& error) {
  try {
    // A syntax error throws before the assignment, which leaves `out` as it was.
    out = toml::parse(text, std::string_view(source));
  } catch (const toml::parse_error& e) {
    error = Where(source, e.source()) + ": " + std::string(e.description());
    return false;
  }
  return true;
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
  // The engine:: qualifier is needed: inside this namespace the plain name finds the
  // three-argument function itself.
  std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  out = std::move(*text);
  return true;
}

}  // namespace content
