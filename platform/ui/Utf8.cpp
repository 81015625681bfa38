/*
 * Converts between UTF-8 bytes and code points. Length, Offset and Prefix all step through Decode,
 * so they agree on where each code point starts, and a malformed byte counts as one.
 */
#include "platform/ui/Utf8.h"

namespace engine::utf8 {

// The caller must ensure i < s.size(), as the first byte is read unchecked. Each call advances i
// by at least one, so loops over a string end.
uint32_t Decode(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = 0;
  uint32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The last continuation byte sits at i + extra and must exist: a three-byte form starting at 5
  // needs index 7, so a size of 8 or more.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t n = b(i + k);
    if ((n & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character after it survives: C3 41 yields
      // U+FFFD, then 'A'.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are malformed.
  static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is rejected as overlong.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void Append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC splits into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int Length(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++n) Decode(s, i);
  return n;
}

// A zero or negative index gives 0. The result falls on a Decode boundary, so Prefix never cuts a
// valid character in two.
size_t Offset(std::string_view s, int index) {
  size_t i = 0;
  for (int n = 0; n < index && i < s.size(); ++n) Decode(s, i);
  return i;
}

std::string_view Prefix(std::string_view s, int count) { return s.substr(0, Offset(s, count)); }

}  // namespace engine::utf8
