// ScriptCommands: the commands of the scenario language, one row each: its name, the
// check of its words made while the script loads, and its action.
#pragma once

#include <string_view>

#include "app/ScriptArgs.h"

namespace app {

class ScriptRunner;

struct ScriptCommand {
  const char* name;
  // May run before the first scene is loaded (anything else first loads the splash).
  bool beforeStart;
  bool (*check)(ArgCheck& c);
  void (*run)(ScriptRunner& r, const ScriptArgs& a);
};

const ScriptCommand* FindScriptCommand(std::string_view name);

}  // namespace app
