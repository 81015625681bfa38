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
struct InputEvent;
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
  // `renderScale` is the settings' share of the window the 3D scene is drawn at (0: the
  // window chooses).
  bool Open(const Options& options, float renderScale, std::string& error);
  void Close();

  // Handles window and device events; false once the player closed the window.
  bool PollEvents();
  // Handles one event as if a device had sent it (a replayed recording): the window's
  // own reaction to focus and minimising, then the same routing a polled event takes.
  void Inject(const engine::InputEvent& event);
  // Sees every event before it is routed, polled or injected (the session recorder).
  void SetEventTap(std::function<void(const engine::InputEvent&)> tap) { tap_ = std::move(tap); }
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
  void Route(const engine::InputEvent& event);

  std::function<void(bool)> onAttention_;
  std::function<void(const engine::InputEvent&)> tap_;
  bool open_ = false;
  bool renderOnDemand_ = false;
};

}  // namespace app
