// UTF-8 helpers for texts and text input. Malformed bytes decode as U+FFFD one byte at
// a time, so any string can be walked safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The code point at s[i]; advances i past it.
uint32_t Decode(std::string_view s, size_t& i);
void Append(std::string& out, uint32_t codepoint);
// Number of code points.
int Length(std::string_view s);
// Byte offset of the code point with this index (s.size() past the end).
size_t Offset(std::string_view s, int codepointIndex);
// The first `count` code points.
std::string_view Prefix(std::string_view s, int count);

}  // namespace engine::utf8
