/*
 * Narrows a view over a line's tokens and checks its words. A check returns true or leaves its
 * reason in the caller's error string through Fail, so checks joined with && stop at the first
 * failure and keep its message.
 */
#include "app/ScriptArgs.h"

#include <algorithm>

#include "app/ScriptValues.h"

namespace app {

ScriptArgs ScriptArgs::Sub(size_t from, size_t count) const {
  const size_t a = std::min(at_ + from, end_);
  // Compares count with what is left instead of adding first, since the default count is the
  // largest size_t and a + count would wrap. On four words, Sub(1) gives the last three.
  const size_t b = count > end_ - a ? end_ : a + count;
  return ScriptArgs(*tok_, a, b);
}

bool ArgCheck::Count(size_t lo, size_t hi) {
  const size_t n = args_.size();
  if (n >= lo && n <= hi) return true;
  const std::string range = lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
  return Fail("'" + keyword_ + "' takes " + range + (lo == 1 && hi == 1 ? " argument" : " arguments"));
}

bool ArgCheck::Number(size_t i) {
  double d;
  // A missing word fails like a malformed one and is quoted as empty.
  if (i < args_.size() && ToDouble(args_[i], d)) return true;
  return Fail("'" + (i < args_.size() ? args_[i] : std::string()) + "' is not a number");
}

bool ArgCheck::Op(size_t i) {
  if (i < args_.size() && IsCompareOp(args_[i])) return true;
  return Fail("'" + (i < args_.size() ? args_[i] : std::string()) + "' is not one of == != < <= > >=");
}

bool ArgCheck::Bool(size_t i) {
  bool b;
  if (i < args_.size() && ToBool(args_[i], b)) return true;
  return Fail("expected true or false, got '" + (i < args_.size() ? args_[i] : std::string()) + "'");
}

bool ArgCheck::NumberOrBool(size_t i) {
  double d;
  if (i < args_.size() && ToNumberOrBool(args_[i], d)) return true;
  return Fail("'" + (i < args_.size() ? args_[i] : std::string()) + "' is not a number, true or false");
}

bool ArgCheck::OneOf(size_t i, std::initializer_list<const char*> words) {
  std::string list;
  for (const char* w : words) {
    if (i < args_.size() && args_[i] == w) return true;
    list += list.empty() ? w : std::string(", ") + w;
  }
  // Reached only after every word was tried, so the list is complete.
  return Fail("'" + keyword_ + "' takes one of " + list + " here");
}

bool ArgCheck::Fail(const std::string& why) {
  error_ = why;
  return false;
}

}  // namespace app
