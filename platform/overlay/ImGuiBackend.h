// ImGuiBackend: one Dear ImGui context on the game's window, through the library's own
// SDL2 platform and OpenGL3 renderer backends, drawing onto the current GL context
// (the window's framebuffer, which headless is the offscreen one). No settings file is
// written. Headless the window never has the mouse's focus, so the pointer position the
// events reported is used instead of SDL's.
#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine {

class ImGuiBackend {
 public:
  ImGuiBackend() = default;
  ~ImGuiBackend();
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  // Needs the window's GL context current. False (logged) when a backend cannot start.
  bool Init(SDL_Window* window, void* glContext);
  void Shutdown();
  bool ready() const { return ready_; }

  // Feeds an event; true when the interface wants it for itself (the pointer is over
  // an overlay window, or a text field has the keyboard).
  bool HandleEvent(const SDL_Event& e);
  void NewFrame();
  // Draws what was built since NewFrame into the bound framebuffer of `width` x `height`.
  void Render(unsigned framebuffer, int width, int height);

 private:
  bool ready_ = false;
  bool pointerFromEvents_ = false;  // no pointer focus on this video driver
  bool havePointer_ = false;
  float pointerX_ = 0.0f;
  float pointerY_ = 0.0f;
};

}  // namespace engine
