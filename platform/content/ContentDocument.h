// ContentDocument: the parsed tree behind a ContentFile. Only the content module sees
// the parser; everyone else reads through ContentTable.
#pragma once

#include <toml++/toml.h>

#include <string>

namespace engine {

struct ContentDocument {
  std::string source;
  toml::table root;
};

}  // namespace engine
