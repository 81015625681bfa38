/*
 * Checks a parsed TOML table against an array of ContentFields and copies the values to the
 * fields' targets. Read walks the keys present, refusing unknown ones and storing good values as
 * it goes, then looks for required keys that are absent; Section and List open nested tables as
 * further ContentTables. They all share the document, which keeps their raw table pointers valid.
 * Problems come back as one line giving source and line number, and an empty string means success.
 */
#include "platform/content/ContentTable.h"

#include <cmath>
#include <sstream>

#include "platform/content/ContentDocument.h"
#include "platform/content/MessageText.h"

namespace engine {

namespace {

using Kind = ContentField::Kind;

// Dereferences at once, so callers test for null first.
const toml::table& Of(const void* t) { return *static_cast<const toml::table*>(t); }

std::string At(const std::string& source, const toml::source_region& region) {
  return source + ":" + std::to_string(region.begin.line);
}

std::string Range(const ContentField& f) {
  std::ostringstream s;
  s << "must be a " << (f.kind == Kind::Int ? "whole number" : "number") << " from " << f.min << " to "
    << f.max;
  return s.str();
}

// Whole numbers are accepted too, so 3 works as well as 3.0. TOML's inf and nan are refused here
// because NaN would slip through both range comparisons in the callers.
std::optional<double> Number(const toml::node* n) {
  if (n && (n->is_floating_point() || n->is_integer())) {
    const std::optional<double> v = n->value<double>();
    if (v && std::isfinite(*v)) return v;
  }
  return std::nullopt;
}

// A list of `count` numbers each in the field's range, or nothing.
bool Numbers(const ContentField& f, const toml::node& n, size_t count, float* out) {
  const toml::array* a = n.as_array();
  if (!a || a->size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<double> v = Number(a->get(i));
    if (!v || *v < f.min || *v > f.max) return false;
    // Earlier slots stay written when a later number fails, so callers pass a local array and copy
    // it to the target only on success.
    out[i] = static_cast<float>(*v);
  }
  return true;
}

bool ParseColour(std::string_view s, Vec3& out) {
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
      // Two hex digits make one channel: "C9" gives 12 * 16 + 9 = 201, which ends up as about
      // 0.788.
      n = n * 16 + d;
    }
    v[i] = n;
  }
  // Written only once all six digits are good, so a bad colour leaves the field's target alone.
  out = Vec3(v[0], v[1], v[2]) / 255.0f;
  return true;
}

std::string Choices(const ContentField& f) {
  std::string s = "must be one of ";
  for (size_t i = 0; i < f.choices.size(); ++i) {
    if (i) s += ", ";
    s += "\"" + std::string(f.choices[i]) + "\"";
  }
  return s;
}

std::string Listed(const ContentField& f, const char* shape) {
  std::ostringstream s;
  s << "must be " << shape << " with each number from " << f.min << " to " << f.max;
  return s.str();
}

// Reads one value into the field's target; empty on success, else what is wrong.
std::string ReadValue(const ContentField& f, const toml::node& n) {
  switch (f.kind) {
    case Kind::Text: {
      auto v = n.value_exact<std::string>();
      if (!v || (f.nonEmpty && v->empty()))
        return f.nonEmpty ? "must be a non-empty string in double quotes"
                          : "must be a string in double quotes";
      // The rule runs before the store, so a refused text never reaches the target.
      if (f.rule) {
        std::string why = f.rule(*v);
        if (!why.empty()) return why;
      }
      *static_cast<std::string*>(f.out) = *v;
      return {};
    }
    case Kind::Int: {
      // The exact type is needed here, so 3.0 is refused for an Int field. The range is tested
      // before narrowing, which means the limits themselves must fit an int.
      auto v = n.value_exact<int64_t>();
      if (!v || static_cast<double>(*v) < f.min || static_cast<double>(*v) > f.max) return Range(f);
      *static_cast<int*>(f.out) = static_cast<int>(*v);
      return {};
    }
    case Kind::Number: {
      const std::optional<double> v = Number(&n);
      if (!v || *v < f.min || *v > f.max) return Range(f);
      *static_cast<float*>(f.out) = static_cast<float>(*v);
      return {};
    }
    case Kind::Seconds: {
      const std::optional<double> v = Number(&n);
      if (!v) return "must be a number of seconds";
      if (*v < f.min || *v > f.max) {
        std::ostringstream s;
        s << "must be between " << f.min << " and " << f.max << " seconds";
        return s.str();
      }
      *static_cast<double*>(f.out) = *v;
      return {};
    }
    case Kind::Bool: {
      auto v = n.value_exact<bool>();
      if (!v) return "must be true or false";
      *static_cast<bool*>(f.out) = *v;
      return {};
    }
    case Kind::Point: {
      float v[2];
      if (!Numbers(f, n, 2, v)) {
        std::ostringstream s;
        s << "must be a point [x, z] with each coordinate from " << f.min << " to " << f.max;
        return s.str();
      }
      *static_cast<Vec2*>(f.out) = Vec2(v[0], v[1]);
      return {};
    }
    case Kind::Pair: {
      float v[2];
      // Equal ends pass, so [2, 2] is accepted while [3, 2] is refused even with both numbers in
      // range.
      if (!Numbers(f, n, 2, v) || v[0] > v[1]) return Listed(f, "a pair [low, high], low <= high,");
      *static_cast<Vec2*>(f.out) = Vec2(v[0], v[1]);
      return {};
    }
    case Kind::Vector: {
      float v[3];
      if (!Numbers(f, n, 3, v)) return Listed(f, "[x, y, z]");
      *static_cast<Vec3*>(f.out) = Vec3(v[0], v[1], v[2]);
      return {};
    }
    case Kind::Rgba: {
      float v[4];
      if (!Numbers(f, n, 4, v)) return Listed(f, "[r, g, b, a]");
      *static_cast<Vec4*>(f.out) = Vec4(v[0], v[1], v[2], v[3]);
      return {};
    }
    case Kind::Colour: {
      auto v = n.value_exact<std::string>();
      if (!v || !ParseColour(*v, *static_cast<Vec3*>(f.out))) return "must be a colour like \"#C99A4B\"";
      return {};
    }
    case Kind::Choice: {
      auto v = n.value_exact<std::string>();
      if (v) {
        // Matching is case-sensitive and the stored value is the position in the list, so
        // reordering the names changes what the caller receives.
        for (size_t i = 0; i < f.choices.size(); ++i) {
          if (f.choices[i] == *v) {
            *static_cast<int*>(f.out) = static_cast<int>(i);
            return {};
          }
        }
      }
      return Choices(f);
    }
  }
  // Reached only when kind holds none of the enumerators.
  return "cannot be read";
}

}  // namespace

ContentTable::ContentTable(std::shared_ptr<const ContentDocument> doc, const void* table)
    : doc_(std::move(doc)), table_(table) {}

const std::string& ContentTable::source() const {
  // Static because a reference is returned, and without a document there is no other string to
  // refer to.
  static const std::string none;
  return doc_ ? doc_->source : none;
}

int ContentTable::line() const {
  if (!table_) return 1;
  return std::max(1, static_cast<int>(Of(table_).source().begin.line));
}

std::string ContentTable::Where() const { return source() + ":" + std::to_string(line()); }

std::string ContentTable::Where(std::string_view key) const {
  if (!table_) return Where();
  const toml::node* n = Of(table_).get(key);
  // An absent key has no position of its own, so the table's line stands in for it.
  return n ? At(source(), n->source()) : Where();
}

bool ContentTable::Has(std::string_view key) const { return table_ && Of(table_).contains(key); }

// The prefix is joined directly to the key, so it must bring its own separator: "lion." and
// "speed" give "lion.speed".
std::string ContentTable::Fail(std::string_view what, std::string_view key, std::string_view problem) const {
  return OneLine(Where(key) + ": " + std::string(what) + EscapeForMessage(key) + ": " + std::string(problem));
}

std::string ContentTable::Read(std::string_view what, std::span<const ContentField> fields,
                               std::initializer_list<std::string_view> nested) const {
  if (!table_) return {};
  const toml::table& table = Of(table_);
  // toml++ keeps tables sorted by key, so the problem reported is the first by key, not by place
  // in the file. Values stored before it stay in their targets.
  for (const auto& [key, node] : table) {
    bool skipped = false;
    // Keys meant for Section or List must be named in nested, or they would be reported as unknown
    // fields.
    for (std::string_view s : nested) skipped = skipped || key.str() == s;
    if (skipped) continue;
    const ContentField* found = nullptr;
    for (const ContentField& f : fields) {
      // The search does not stop at a match, so if two fields declare the same key the later one
      // is used.
      if (f.key == key.str()) found = &f;
    }
    const std::string name = std::string(what) + EscapeForMessage(key.str());
    if (!found) return OneLine(At(source(), key.source()) + ": " + name + ": unknown field");
    const std::string why = ReadValue(*found, node);
    if (!why.empty()) return OneLine(At(source(), node.source()) + ": " + name + ": " + why);
    if (found->seen) *found->seen = true;
  }
  for (const ContentField& f : fields) {
    // Checked after the keys present, so a misspelt required key is reported as unknown at its own
    // line rather than as missing.
    if (f.required && !table.contains(f.key)) return Fail(what, f.key, "missing");
  }
  return {};
}

std::string ContentTable::Section(std::string_view what, std::string_view key,
                                  std::optional<ContentTable>& out) const {
  // Cleared first, so an absent key returns success with out empty; callers tell absent from
  // present by testing out.
  out.reset();
  if (!table_) return {};
  const toml::node* n = Of(table_).get(key);
  if (!n) return {};
  const toml::table* t = n->as_table();
  if (!t) return Fail(what, key, "must be a table");
  out = ContentTable(doc_, t);
  return {};
}

std::string ContentTable::List(std::string_view what, std::string_view key,
                               std::vector<ContentTable>& out) const {
  out.clear();
  if (!table_) return {};
  const toml::node* n = Of(table_).get(key);
  // An absent list is no error and looks the same to the caller as an empty one.
  if (!n) return {};
  const toml::array* list = n->as_array();
  if (!list) return Fail(what, key, "must be a list of [[" + EscapeForMessage(key) + "]] tables");
  for (size_t i = 0; i < list->size(); ++i) {
    const toml::node& item = *list->get(i);
    const toml::table* t = item.as_table();
    if (!t) {
      // Drops the tables gathered so far, so a failed call never hands back part of a list. The
      // index in the message counts from 0.
      out.clear();
      return OneLine(At(source(), item.source()) + ": " + std::string(what) + EscapeForMessage(key) + "[" +
                     std::to_string(i) + "]: must be a table");
    }
    out.push_back(ContentTable(doc_, t));
  }
  return {};
}

std::vector<std::string> ContentTable::Keys() const {
  std::vector<std::string> keys;
  if (!table_) return keys;
  // Copied into strings of their own, so the result does not depend on the document staying alive.
  for (const auto& [key, node] : Of(table_)) keys.emplace_back(key.str());
  return keys;
}

}  // namespace engine
