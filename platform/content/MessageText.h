// MessageText: outside text made safe to quote in a one-line message — control
// characters and bytes that are not UTF-8 escaped, and long values cut short, so a
// newline in a value never splits the line and a huge value never floods the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text escaped (\n, \t, \", \\, \xNN) and cut to about `limit` characters with "...".
std::string EscapeForMessage(std::string_view text, size_t limit = 40);

// The text in double quotes, escaped and cut as above.
std::string QuoteForMessage(std::string_view text, size_t limit = 40);

// A whole message kept to one line: control characters escaped, cut to `limit`.
std::string OneLine(std::string_view message, size_t limit = 400);

}  // namespace engine
