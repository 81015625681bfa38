// SessionRecorder: writes a session's real inputs as a scenario script that replays it.
// What the devices sent (every engine input event, polled or injected) and what a
// script drove directly (axes, presses) become lines, each group after the `frames N`
// that leads up to its frame. The recording opens with the saved preferences and the
// carried values the first scene started with, and closes with expectations of how
// the session ended (scene, kills, seconds left, where the lion stands), so replaying
// it checks that it comes out the same. The file is flushed every frame: a session
// that crashes still leaves its inputs up to the crash.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace app {

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Creates the file; false with a one-line reason when it cannot.
  bool Open(const std::string& path, uint64_t seed, std::string& error);
  bool isOpen() const { return file_ != nullptr; }

  // A scene is about to load by index: the first time, the saved preferences and the
  // carried values are written before it, later only the carried values.
  void SceneLoad(int buildIndex);
  void Event(const engine::InputEvent& event);
  // A line of the scenario language a script ran as an input (axis, press, ...).
  void ScriptLine(const std::string& line);
  void FrameDone();
  // Writes the closing expectations (the carried outcome values and `extra`, lines the
  // app adds) and closes the file.
  void Finish(const std::vector<std::string>& extra);

 private:
  void Write(const std::string& line);
  void WriteCarriedValues();
  void WritePrefs();

  std::FILE* file_ = nullptr;
  std::string path_;
  long pendingFrames_ = 0;
  bool started_ = false;
  bool dirty_ = false;
};

}  // namespace app
