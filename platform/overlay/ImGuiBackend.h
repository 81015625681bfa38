// ImGuiBackend: one Dear ImGui context on the game's window, fed from the engine's
// input events and drawn through the library's OpenGL3 renderer onto the current GL
// context (the window's framebuffer, which headless is the offscreen one). No settings
// file is written. The pointer is where the events last put it, so the overlay works
// the same on drivers that never give the window the mouse's focus.
#pragma once

#include <chrono>

#include "platform/input/InputEvent.h"

namespace engine {

class ImGuiBackend {
 public:
  ImGuiBackend() = default;
  ~ImGuiBackend();
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  // Needs the window's GL context current. False (logged) when the renderer cannot start.
  bool Init();
  void Shutdown();
  bool ready() const { return ready_; }

  // Feeds an event; true when the interface wants it for itself (the pointer is over
  // an overlay window, or a text field has the keyboard).
  bool HandleEvent(const InputEvent& e);
  // Whether one of the interface's text fields has the keyboard and wants typed text.
  bool wantsText() const;
  // Starts a frame for a display of `width` x `height` pixels.
  void NewFrame(int width, int height);
  // Draws what was built since NewFrame into the bound framebuffer of `width` x `height`.
  void Render(unsigned framebuffer, int width, int height);

 private:
  using Clock = std::chrono::steady_clock;
  void SetKey(KeyCode key, bool down);

  bool ready_ = false;
  // A press and release within one frame still counts as a click.
  bool pressed_[3] = {};
  bool held_[3] = {};
  Clock::time_point lastFrame_{};
};

}  // namespace engine
