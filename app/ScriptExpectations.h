// ScriptExpectations: what `expect` (and `until`) can check, one row each: its name, the
// check of its words made while the script loads, and the reader that tells whether it
// holds.
#pragma once

#include <string>
#include <string_view>

#include "app/ScriptArgs.h"

namespace app {

class ScriptRunner;

struct ScriptExpectation {
  const char* name;
  bool (*check)(ArgCheck& c);
  // True when the expectation holds; `got` describes the actual value either way.
  bool (*read)(ScriptRunner& r, const ScriptArgs& a, std::string& got);
};

const ScriptExpectation* FindScriptExpectation(std::string_view name);

// Checks an expectation's words, its keyword first, as `expect` and `until` take them.
bool CheckScriptCondition(const ScriptArgs& a, std::string& error);

}  // namespace app
