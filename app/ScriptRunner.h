// ScriptRunner: plays a scenario script against the running game: commands drive it,
// expectations check it, failures print one FAIL line each and the run ends with
// "N passed, N failed". What each line does lives in the tables of ScriptTable.h; the
// runner loads, checks and steps through the lines and gives the rows what they share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ScriptArgs.h"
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

  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Scripts are text written by hand or by a recorder (about 4 KiB a second of constant
  // mouse movement, so an hour-long session fits); anything bigger is a mistake.
  static constexpr size_t kMaxScriptBytes = 16u << 20;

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

  // ---- for the commands and expectations of the table
  const Host& host() const { return host_; }
  ScriptBindings& bindings() { return b_; }
  void StepFrame() { host_.stepFrame(); }
  void RunFrames(long n);
  void Pass() { ++passed_; }
  // Fails the line being run.
  void Fail(const std::string& got);
  // The one entity PATH names, or null with the reason (candidates listed).
  engine::Entity* Resolve(const std::string& path, std::string& error);
  // Resolve, failing the line when it finds none.
  engine::Entity* ResolveOrFail(const std::string& path);
  // Every live entity PATH matches (the special forms included); never ambiguous.
  void Matches(const std::string& path, std::vector<engine::Entity*>& out);
  // Evaluates an expectation given with its keyword first.
  bool Evaluate(const ScriptArgs& condition, std::string& got);

 private:
  struct Line {
    int number;
    std::string text;
    std::vector<ScriptToken> tok;
  };

  Host host_;
  ScriptBindings& b_;
  std::string file_;
  std::vector<Line> lines_;
  const Line* current_ = nullptr;
  int passed_ = 0, failed_ = 0;
};

}  // namespace app
