// ScriptRunner: plays a scenario script against the running game (see SCENARIOS.md
// in the design notes): commands drive it, expectations check it, failures print one
// FAIL line each and the run ends with "N passed, N failed".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ScriptBindings.h"
#include "app/ScriptLexer.h"

namespace app {

class ScriptRunner {
 public:
  struct Host {
    std::function<void()> stepFrame;           // one frame of 1/60 s
    std::function<void(int scene)> loadScene;  // load a build index at once
    std::function<bool()> started;             // a scene has been loaded
  };

  ScriptRunner(Host host, ScriptBindings& bindings) : host_(std::move(host)), b_(bindings) {}

  // Reads and checks the whole script; false with "file:line: message" on a malformed one.
  bool Load(const std::string& path, std::string& error);
  bool LoadText(const std::string& name, const std::string& text, std::string& error);
  // The scene to start in: the first command's when it is `scene N`, else 0.
  int initialScene() const;
  // Runs every line; returns the exit status (0 all held, 1 something failed).
  int Run();

  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  struct Line {
    int number;
    std::string text;
    std::vector<ScriptToken> tok;
  };
  bool Check(const Line& l, std::string& error) const;
  bool CheckCondition(const std::vector<ScriptToken>& t, size_t at, size_t end, std::string& error) const;
  void Execute(const Line& l);
  // Evaluates tokens [at, end) as an expectation; `got` describes the actual value.
  bool Evaluate(const std::vector<ScriptToken>& t, size_t at, size_t end, std::string& got);
  engine::Entity* Resolve(const std::string& path, std::string& error);
  void Fail(const Line& l, const std::string& got);
  void RunFrames(long n);
  void Dump();

  Host host_;
  ScriptBindings& b_;
  std::string file_;
  std::vector<Line> lines_;
  int passed_ = 0, failed_ = 0;
};

}  // namespace app
