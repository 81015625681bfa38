// NativeWindow: the system's window with its OpenGL 3.3 core context, and the queue of
// its events, handed out as InputEvents. Headless it runs on SDL's offscreen driver
// (EGL, no display server).
#pragma once

#include <functional>
#include <string>

#include "platform/input/InputEvent.h"
#include "platform/sdl/EventTranslator.h"

struct SDL_Window;

namespace engine {

class NativeWindow {
 public:
  NativeWindow() = default;
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // Headless the system's surface is this many pixels square: nothing is drawn to it.
  static constexpr int kHeadlessSurfaceSize = 16;

  // Creates the window and makes its GL context current. False (logged) when the
  // system cannot give us either.
  bool Open(const std::string& title, int width, int height, bool headless, bool vsync, bool fullscreen);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Size of the drawable area in pixels.
  void DrawableSize(int& width, int& height) const;
  bool SetFullscreen(bool on);
  void SwapBuffers();
  // A second GL context sharing this one's objects, for another thread to draw into
  // this window; the window's own context stays current here. Null (logged) when the
  // driver gives none.
  void* CreateSharedContext();
  // Makes `context` current on the calling thread, drawing into this window; null
  // releases the thread's context.
  bool MakeCurrent(void* context);
  void DeleteContext(void* context);

  // The calling thread's context swaps once per vertical blank (or as fast as it can).
  void SetSwapInterval(bool vsync);
  // The scale fingers are measured in (the drawable's pixels).
  void SetScreenSize(int width, int height) { translator_.SetScreenSize(width, height); }

  // Hands every pending event the engine has a use for to `handler`, in order.
  void Poll(const std::function<void(InputEvent&)>& handler);
  void EnableGamepads() { translator_.gamepads().Enable(); }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  EventTranslator translator_;
};

}  // namespace engine
