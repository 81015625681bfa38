// Presentation: the window (or offscreen surface), the renderer, input devices, the
// interface event system and audio output — everything the player sees and hears.
// --no-render swaps the renderer for the null one and opens no window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptBindings.h"

namespace engine {
class Window;
class RenderSystem;
class InputSystem;
class EventSystem;
class UiSystem;
class DevOverlay;
}  // namespace engine

namespace app {

class Presentation {
 public:
  Presentation();
  ~Presentation();

  // Opens what the options ask for; false (with a one-line message) when it cannot.
  bool Open(const Options& options, std::string& error);
  void Close();

  // Handles window and device events; false once the player closed the window.
  bool PollEvents();
  bool Screenshot(const std::string& path);
  // Wires the subsystems' script commands.
  void Bind(ScriptBindings& bindings);
  // Called when the window loses (false) or regains (true) the player's attention.
  void SetOnAttention(std::function<void(bool)> callback) { onAttention_ = std::move(callback); }

 private:
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::RenderSystem> renderer_;
  std::unique_ptr<engine::InputSystem> input_;
  std::unique_ptr<engine::EventSystem> events_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::DevOverlay> overlay_;
  std::function<void(bool)> onAttention_;
  bool open_ = false;
  bool renderOnDemand_ = false;
};

}  // namespace app
