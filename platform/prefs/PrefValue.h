// PrefValue: one stored preference as the store keeps it in memory, and the map of them
// in key order.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace engine {

struct PrefValue {
  PrefStore::Type type = PrefStore::Type::Int;
  long long i = 0;
  double f = 0;
  std::string s;
};

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
