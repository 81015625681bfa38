/*
 * Walks a line once from left to right, where a blank or comment-only line succeeds with no
 * tokens.
 */
#include "app/ScriptLexer.h"

namespace app {

bool LexScriptLine(const std::string& line, std::vector<ScriptToken>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      ScriptToken t;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        // A backslash before any other character is ordinary text, so \n inside quotes stays two
        // characters.
        if (line[i] == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          t.text.push_back(line[i + 1]);
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          t.text.push_back(line[i++]);
        }
      }
      if (!closed) {
        error = "unterminated string";
        return false;
      }
      out.push_back(std::move(t));
    } else {
      // A bare word runs to the next whitespace, so the # in tag:Enemy#2 stays part of the word.
      ScriptToken t;
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text.push_back(line[i++]);
      out.push_back(std::move(t));
    }
  }
  return true;
}

}  // namespace app
