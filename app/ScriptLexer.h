// ScriptLexer: splits a scenario line into words; "quoted strings" keep their spaces
// (with \" and \\ escapes); '#' outside quotes starts a comment.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ScriptToken {
  std::string text;
  bool quoted = false;
};

// False (with a message) on an unterminated string.
bool LexScriptLine(const std::string& line, std::vector<ScriptToken>& out, std::string& error);

}  // namespace app
