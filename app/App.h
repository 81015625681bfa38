// App: the prowl executable's life: options, data directory, log and preferences,
// the scenes, the window or headless presentation, and the frame loop.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameTimings.h"
#include "app/ScriptBindings.h"
#include "app/SessionRecorder.h"
#include "platform/core/EngineContext.h"

namespace app {

class Presentation;
class ScriptRunner;

class App {
 public:
  explicit App(Options options);
  ~App();

  // Runs to the end; returns the process exit status.
  int Run();

  // One frame (fixed 1/60 s when deterministic).
  void Frame();
  bool Screenshot(const std::string& path);

 private:
  bool PrepareDataDir(std::string& error);
  void ApplyCarriedValues();
  // The window lost (false) or regained (true) the player's attention.
  static void OnAttentionChanged(bool attending);
  int RunScript();
  int RunInteractive();
  void LoadFirstScene(int index);
  void FinishRecording();
  // Keeps a recorded window session at 60 frames a second, the rate its replay assumes.
  void PaceRecordedFrame();

  // First member: everything else the run makes lives in it and goes before it.
  engine::EngineContext context_;
  Options options_;
  std::string dataDir_;
  // The fresh folder a script run made for itself, removed at exit unless kept.
  std::string scratchDir_;
  bool keepScratch_ = false;
  std::unique_ptr<Presentation> presentation_;
  std::unique_ptr<ScriptRunner> script_;
  ScriptBindings bindings_;
  FrameTimings timings_;
  SessionRecorder recorder_;
  double nextFrameAt_ = 0;
  bool quit_ = false;
  double lastTicks_ = 0;
  long framesRun_ = 0;
  double launchSeconds_ = 0;
};

}  // namespace app
