// ScriptDump: the `dump` command's JSON of the loaded scenes (entities with name, path,
// tag, active flag, position and components) and the stored preferences.
#pragma once

#include <string>

namespace app {

std::string DumpWorldJson();

}  // namespace app
