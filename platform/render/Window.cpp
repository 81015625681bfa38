#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace engine {

namespace {

void SdlLogToEngine(void*, int, SDL_LogPriority priority, const char* message) {
  std::string line = std::string("SDL: ") + message;
  if (priority >= SDL_LOG_PRIORITY_ERROR) {
    Log::Error(line);
  } else if (priority >= SDL_LOG_PRIORITY_WARN) {
    Log::Warning(line);
  } else {
    Log::Debug(line);
  }
}

void GLAPIENTRY GlMessageToEngine(GLenum, GLenum type, GLuint, GLenum severity, GLsizei,
                                  const GLchar* message, const void*) {
  if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
  const std::string line = std::string("OpenGL: ") + message;
  if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH) {
    Log::Error(line);
  } else {
    Log::Warning(line);
  }
}

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
  Close();
  SDL_LogSetOutputFunction(SdlLogToEngine, nullptr);
  headless_ = options.headless;
  samples_ = options.samples > 0 ? options.samples : (options.headless ? 1 : 4);
  if (headless_) {
    // The offscreen driver brings up EGL without a display server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Errorf("Window: cannot start SDL video: %s", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless_) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    Log::Errorf("Window: cannot create the window: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Errorf("Window: cannot create an OpenGL 3.3 core context: %s", SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!headless_) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  fullscreen_ = options.fullscreen && !headless_;
  if (epoxy_has_gl_extension("GL_KHR_debug")) {
    // The driver's own complaints (bad calls, slow paths) go to our log too.
    glDebugMessageCallback(GlMessageToEngine, nullptr);
  }
  glVersion_ = GlString(GL_VERSION);
  glRenderer_ = GlString(GL_RENDERER);
  Log::Infof("Window: OpenGL %s on %s%s", glVersion_.c_str(), glRenderer_.c_str(),
             headless_ ? " (offscreen)" : "");
  if (headless_) {
    width_ = options.width;
    height_ = options.height;
  } else {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
  }
  if (!CreateOffscreenTarget()) {
    Close();
    return false;
  }
  return true;
}

void Window::Close() {
  if (!window_) return;
  DestroyOffscreenTarget();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The frame is always drawn into our own framebuffer: headless there is nothing else,
// and in a window it lets a screenshot read the finished frame after the swap.
bool Window::CreateOffscreenTarget() {
  DestroyOffscreenTarget();
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Errorf("Window: the %dx%d frame buffer is incomplete (0x%x)", width_, height_, status);
    return false;
  }
  if (samples_ > 1) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int n = std::min(samples_, static_cast<int>(maxSamples));
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Not fatal: draw without multisampling.
      Log::Warningf("Window: no %dx multisampled frame buffer; edges will not be smoothed", n);
      glDeleteFramebuffers(1, &msFramebuffer_);
      glDeleteRenderbuffers(1, &msColor_);
      glDeleteRenderbuffers(1, &msDepth_);
      msFramebuffer_ = msColor_ = msDepth_ = 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void Window::ResolveFrame() {
  if (!msFramebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
}

void Window::DestroyOffscreenTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  framebuffer_ = colorBuffer_ = depthBuffer_ = msFramebuffer_ = msColor_ = msDepth_ = 0;
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  if (!window_) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        break;
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) ToggleFullscreen();
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            if (!headless_) {
              int w = 0, h = 0;
              SDL_GL_GetDrawableSize(window_, &w, &h);
              if (w > 0 && h > 0 && (w != width_ || h != height_)) {
                width_ = w;
                height_ = h;
                CreateOffscreenTarget();
              }
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            if (onFocus_) onFocus_(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            if (onFocus_) onFocus_(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            if (onMinimized_) onMinimized_(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) {
              minimized_ = false;
              if (onMinimized_) onMinimized_(false);
            }
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    if (handler) handler(ev);
  }
}

void Window::SwapBuffers() {
  if (!window_) return;
  if (headless_) {
    glFlush();
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool on) {
  if (!window_ || headless_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warningf("Window: cannot switch fullscreen: %s", SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!window_ || width_ <= 0 || height_ <= 0) return false;
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> raw(stride * static_cast<size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = raw.data() + static_cast<size_t>(height_ - 1 - y) * stride;
    std::copy(src, src + stride, rgba.data() + static_cast<size_t>(y) * stride);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return true;
}

bool Window::Screenshot(const std::string& path) const {
  std::vector<uint8_t> pixels;
  if (!ReadPixels(pixels)) {
    Log::Errorf("Screenshot: no frame to write to %s", path.c_str());
    return false;
  }
  return WritePng(path, width_, height_, pixels, /*bottomUp=*/false);
}

}  // namespace engine
