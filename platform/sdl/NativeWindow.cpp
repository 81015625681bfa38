/*
 * Owns one SDL window with its OpenGL context and pumps its events. Open starts video, sets
 * attributes, then creates the window and the context, undoing the earlier steps when a later one
 * fails; Close takes them down again. A null window_ means closed. Poll reports the pads opened by
 * Enable first, then drains SDL's queue through the translator.
 */
#include "platform/sdl/NativeWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/sdl/SdlLog.h"

namespace engine {

NativeWindow::~NativeWindow() { Close(); }

bool NativeWindow::Open(const std::string& title, int width, int height, bool headless, bool vsync,
                        bool fullscreen) {
  // Opening again replaces the previous window rather than leaking it.
  Close();
  RouteSdlLog();
  if (headless) {
    // The offscreen driver brings up EGL without a display server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // SDL counts these starts, so each success is paired with one quit: in Close, or in the failure
  // paths below.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Errorf("Window: cannot start SDL video: %s", SDL_GetError());
    return false;
  }
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Headless, every frame is drawn into the renderer's own frame buffer: the system's
  // surface is never drawn to, so it is the smallest there is, without a depth buffer
  // (a full-size one was 7 MiB of colour and depth nobody read).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, headless ? 0 : 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  if (headless) width = height = kHeadlessSurfaceSize;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    Log::Errorf("Window: cannot create the window: %s", SDL_GetError());
    // Close returns early while window_ is null, so video has to be stopped here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Errorf("Window: cannot create an OpenGL 3.3 core context: %s", SDL_GetError());
    SDL_DestroyWindow(window_);
    // Back to null, so isOpen reports false and Close does not destroy the window a second time.
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!headless) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  return true;
}

void NativeWindow::Close() {
  if (!window_) return;
  // The context goes before the window it was created for.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void NativeWindow::DrawableSize(int& width, int& height) const {
  // A closed window reports 0 by 0.
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool NativeWindow::SetFullscreen(bool on) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warningf("Window: cannot switch fullscreen: %s", SDL_GetError());
    return false;
  }
  return true;
}

void NativeWindow::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void* NativeWindow::CreateSharedContext() {
  if (!window_) return nullptr;
  // SDL shares with whichever context is current on the calling thread, so the window's own must
  // be current here. The attribute is global and is switched off again so that later contexts do
  // not share by accident.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  void* shared = SDL_GL_CreateContext(window_);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (!shared) Log::Warningf("Window: no second OpenGL context: %s", SDL_GetError());
  // Creating it made it current: the window's own context carries on here.
  SDL_GL_MakeCurrent(window_, context_);
  return shared;
}

bool NativeWindow::MakeCurrent(void* context) {
  if (!window_) return false;
  // Releasing passes a null window along with the null context.
  if (SDL_GL_MakeCurrent(context ? window_ : nullptr, context) != 0) {
    Log::Warningf("Window: cannot make an OpenGL context current: %s", SDL_GetError());
    return false;
  }
  return true;
}

void NativeWindow::DeleteContext(void* context) {
  if (context) SDL_GL_DeleteContext(context);
}

void NativeWindow::SetSwapInterval(bool vsync) { SDL_GL_SetSwapInterval(vsync ? 1 : 0); }

void NativeWindow::Poll(const std::function<void(InputEvent&)>& handler) {
  if (!window_) return;
  InputEvent out;
  // A reference to the translator's own list, so the clear below keeps pads from being announced
  // twice.
  auto& announced = translator_.gamepads().announced();
  for (int32_t pad : announced) {
    // The handler may change the event, so each pad starts from a fresh one.
    out = InputEvent{};
    out.type = InputEvent::Type::PadAdded;
    out.pad = pad;
    handler(out);
  }
  announced.clear();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (translator_.Translate(ev, out)) handler(out);
  }
}

}  // namespace engine
