// ContentField: one key a content table may hold — the type and range of its value and
// where the value goes. A reader declares its table as an array of these; any key not
// declared is an error, so a misspelt key never passes silently. To add a key, add one
// line to the reader's array (the factories below name every kind of value).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

struct ContentField {
  enum class Kind : uint8_t {
    Text,     // "..."                    -> std::string
    Int,      // whole number in range    -> int
    Number,   // number in range          -> float
    Seconds,  // number of seconds        -> double
    Bool,     // true | false             -> bool
    Point,    // [x, z] on the ground     -> Vec2
    Pair,     // [low, high], low <= high -> Vec2
    Vector,   // [x, y, z]                -> Vec3
    Rgba,     // [r, g, b, a]             -> Vec4
    Colour,   // "#RRGGBB"                -> Vec3 in 0..1
    Choice,   // one of a list of names   -> int (its index)
  };
  // Extra rule for a text value: empty when the value is fine, else the problem.
  using TextRule = std::string (*)(const std::string& value);

  std::string_view key;
  Kind kind = Kind::Text;
  void* out = nullptr;
  double min = 0, max = 0;  // for numbers and each number of a list
  bool required = true;
  bool nonEmpty = false;  // Text
  bool* seen = nullptr;   // set true when the table holds the key
  std::span<const std::string_view> choices;
  TextRule rule = nullptr;

  static ContentField Text(std::string_view key, std::string* out);
  static ContentField Int(std::string_view key, int* out, double min, double max);
  static ContentField Number(std::string_view key, float* out, double min, double max);
  static ContentField Seconds(std::string_view key, double* out, double min, double max);
  static ContentField Bool(std::string_view key, bool* out);
  static ContentField Point(std::string_view key, Vec2* out, double min, double max);
  static ContentField Pair(std::string_view key, Vec2* out, double min, double max);
  static ContentField Vector(std::string_view key, Vec3* out, double min, double max);
  static ContentField Rgba(std::string_view key, Vec4* out, double min, double max);
  static ContentField Colour(std::string_view key, Vec3* out);
  static ContentField Choice(std::string_view key, int* out, std::span<const std::string_view> names);

  ContentField Optional() const;
  ContentField NotEmpty() const;
  ContentField Seen(bool* flag) const;
  ContentField Rule(TextRule check) const;
};

}  // namespace engine
