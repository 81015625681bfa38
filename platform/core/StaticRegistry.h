// StaticRegistry: the game's carried static values by "Class.member" name, so scripts
// and the developer overlay can read and write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace engine {

class StaticRegistry {
 public:
  static FieldList& Fields();
  static const FieldRef* Find(std::string_view qualifiedName) { return Fields().Find(qualifiedName); }
};

}  // namespace engine
