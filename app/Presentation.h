// Presentation: the window (or offscreen surface), the renderer, input devices and
// audio output — everything the player sees and hears. Null parts serve --no-render.
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "app/ScriptBindings.h"

namespace app {

class Presentation {
 public:
  // Opens what the options ask for; false (with a one-line message) when it cannot.
  bool Open(const Options& options, std::string& error);
  void Close();
  ~Presentation() { Close(); }

  // Handles window and device events; false once the player closed the window.
  bool PollEvents();
  bool Screenshot(const std::string& path);
  // Wires the subsystems' script commands.
  void Bind(ScriptBindings& bindings);

 private:
  bool open_ = false;
};

}  // namespace app
