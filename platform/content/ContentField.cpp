/*
 * Builds the descriptors that tell ContentTable how to check a value and where to store it. Each
 * factory ties a kind to its matching pointer type, because the target is kept as void* and
 * ReadValue casts it back by kind alone. The modifiers return changed copies, so they can be
 * chained onto a factory inside an array.
 */
#include "platform/content/ContentField.h"

namespace engine {

namespace {
// Kinds without a range leave both limits at 0, and ReadValue does not look at them.
ContentField Make(std::string_view key, ContentField::Kind kind, void* out, double min = 0, double max = 0) {
  ContentField f;
  f.key = key;
  f.kind = kind;
  f.out = out;
  f.min = min;
  f.max = max;
  return f;
}
}  // namespace

using Kind = ContentField::Kind;

ContentField ContentField::Text(std::string_view key, std::string* out) { return Make(key, Kind::Text, out); }
ContentField ContentField::Int(std::string_view key, int* out, double min, double max) {
  return Make(key, Kind::Int, out, min, max);
}
ContentField ContentField::Number(std::string_view key, float* out, double min, double max) {
  return Make(key, Kind::Number, out, min, max);
}
ContentField ContentField::Seconds(std::string_view key, double* out, double min, double max) {
  return Make(key, Kind::Seconds, out, min, max);
}
ContentField ContentField::Bool(std::string_view key, bool* out) { return Make(key, Kind::Bool, out); }
ContentField ContentField::Point(std::string_view key, Vec2* out, double min, double max) {
  return Make(key, Kind::Point, out, min, max);
}
ContentField ContentField::Pair(std::string_view key, Vec2* out, double min, double max) {
  return Make(key, Kind::Pair, out, min, max);
}
ContentField ContentField::Vector(std::string_view key, Vec3* out, double min, double max) {
  return Make(key, Kind::Vector, out, min, max);
}
ContentField ContentField::Rgba(std::string_view key, Vec4* out, double min, double max) {
  return Make(key, Kind::Rgba, out, min, max);
}
ContentField ContentField::Colour(std::string_view key, Vec3* out) { return Make(key, Kind::Colour, out); }
// The field only views the names, so the array behind the span must outlive it.
ContentField ContentField::Choice(std::string_view key, int* out, std::span<const std::string_view> names) {
  ContentField f = Make(key, Kind::Choice, out);
  f.choices = names;
  return f;
}

// When an optional key is absent its target is left untouched, so the value the caller put there
// beforehand stands.
ContentField ContentField::Optional() const {
  ContentField f = *this;
  f.required = false;
  return f;
}
ContentField ContentField::NotEmpty() const {
  ContentField f = *this;
  f.nonEmpty = true;
  return f;
}
// Read only ever sets the flag to true, so the caller must start it at false.
ContentField ContentField::Seen(bool* flag) const {
  ContentField f = *this;
  f.seen = flag;
  return f;
}
ContentField ContentField::Rule(TextRule check) const {
  ContentField f = *this;
  f.rule = check;
  return f;
}

}  // namespace engine
