/*
 * Turns strings and doubles into JSON tokens: text is decoded one code point at a time, escaped
 * where needed and encoded again, while numbers go through printf.
 */
#include "app/JsonText.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Utf8.h"

namespace app {

std::string JsonString(std::string_view s) {
  std::string o = "\"";
  for (size_t i = 0; i < s.size();) {
    // Decode moves i on, so the loop has no step of its own.
    const uint32_t cp = engine::utf8::Decode(s, i);
    if (cp == '"' || cp == '\\') {
      o += '\\';
      o += static_cast<char>(cp);
    } else if (cp < 0x20 || cp == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
      o += buf;
    } else {
      engine::utf8::Append(o, cp);
    }
  }
  return o + "\"";
}

// Nine significant digits bring any finite float back exactly, but not every double.
std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

}  // namespace app
