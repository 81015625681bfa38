// ScriptArgs: the words of a scenario line after its keyword, and the checks a command
// or an expectation makes of them while the script loads.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/ScriptLexer.h"

namespace app {

class ScriptArgs {
 public:
  ScriptArgs(const std::vector<ScriptToken>& tok, size_t at, size_t end) : tok_(&tok), at_(at), end_(end) {}

  size_t size() const { return end_ - at_; }
  bool empty() const { return at_ == end_; }
  const std::string& operator[](size_t i) const { return (*tok_)[at_ + i].text; }
  // Words [from, from + count), clipped to this range.
  ScriptArgs Sub(size_t from, size_t count = static_cast<size_t>(-1)) const;

 private:
  const std::vector<ScriptToken>* tok_;
  size_t at_, end_;
};

// Checks the shape of a line's words; each check that fails leaves its reason in error.
class ArgCheck {
 public:
  ArgCheck(std::string keyword, const ScriptArgs& args, std::string& error)
      : keyword_(std::move(keyword)), args_(args), error_(error) {}

  const ScriptArgs& args() const { return args_; }
  size_t size() const { return args_.size(); }
  bool Count(size_t lo, size_t hi);
  bool Count(size_t n) { return Count(n, n); }
  bool Number(size_t i);
  bool Op(size_t i);
  bool Bool(size_t i);
  bool NumberOrBool(size_t i);
  bool OneOf(size_t i, std::initializer_list<const char*> words);
  bool Fail(const std::string& why);

 private:
  std::string keyword_;
  ScriptArgs args_;
  std::string& error_;
};

}  // namespace app
