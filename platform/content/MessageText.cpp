/*
 * Escapes outside text in one left-to-right pass that all three public functions share. Printable
 * ASCII and recognised UTF-8 sequences are copied, while control bytes and stray bytes become
 * visible escapes. The limit counts source characters, so the output can be longer than the limit.
 */
#include "platform/content/MessageText.h"

#include <cstdio>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  // C0 and C1 are left out as lead bytes because they could only encode ASCII in an overlong form.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

void Hex(std::string& out, unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", c);
  out += buf;
}

// Escapes `text` into `out`; `quotes` also escapes double quotes and backslashes.
void Escape(std::string& out, std::string_view text, size_t limit, bool quotes) {
  size_t shown = 0;
  for (size_t i = 0; i < text.size(); ++shown) {
    // An escape or a multi-byte sequence counts as one: with limit 3, the text a, newline, b, c, d
    // comes out as a\nb... in full. Text of exactly `limit` characters ends the loop first and
    // gets no dots.
    if (shown == limit) {
      out += "...";
      return;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      Hex(out, c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const size_t n = Utf8Length(text, i)) {
      out.append(text.substr(i, n));
      // The whole sequence is stepped over here; falling through to the shared ++i would also skip
      // the byte after it.
      i += n;
      continue;
    } else {
      Hex(out, c);
    }
    ++i;
  }
}

}  // namespace

std::string EscapeForMessage(std::string_view text, size_t limit) {
  std::string out;
  Escape(out, text, limit, true);
  return out;
}

std::string QuoteForMessage(std::string_view text, size_t limit) {
  std::string out = "\"";
  Escape(out, text, limit, true);
  out += '"';
  return out;
}

std::string OneLine(std::string_view message, size_t limit) {
  std::string out;
  // Quotes and backslashes stay as they are, so values already escaped inside the message are not
  // escaped twice.
  Escape(out, message, limit, false);
  return out;
}

}  // namespace engine
