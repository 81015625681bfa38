// TomlFields: reading designer tables field by field, with messages that name the
// file, the line and the field ("data/levels.toml:42: level[3].time: must be a number
// from 10 to 3600"). Shared by the animal and level content readers.
#pragma once

#include <toml++/toml.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace content {

struct TomlField {
  enum Kind { Text, Int, Number, Bool, Point };  // Point: [x, z] on the ground
  std::string_view key;
  bool required;
  Kind kind;
  double min = 0, max = 0;  // for Int, Number and each Point coordinate
  void* out = nullptr;      // std::string, int, float, bool or engine::Vec2
  bool* seen = nullptr;     // set true when the table holds the key (optional)
};

// "file:line".
std::string Where(const std::string& source, const toml::source_region& region);

// Reads the fields of `table`; keys listed in `skip` are left to the caller. Returns
// an empty string, or the first problem: an unknown key, a value of the wrong kind or
// out of range, or a missing required field. `what` prefixes field names ("level[3].").
std::string ReadFields(const std::string& source, const toml::table& table, std::string_view what,
                       TomlField* fields, size_t count, const std::vector<std::string_view>& skip = {});

// Parses `text`; on a syntax error returns false with the message in `error`.
bool ParseToml(const std::string& text, const std::string& source, toml::table& out, std::string& error);

// The whole file as text; false (with a message naming the path) when unreadable.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace content
