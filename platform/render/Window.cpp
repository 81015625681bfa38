#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/PresentThread.h"
#include "platform/sdl/NativeWindow.h"

namespace engine {

namespace {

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

// A frame buffer with a colour and a depth buffer of `samples` samples (1: plain);
// false, with nothing left allocated, when the driver will not complete it.
bool MakeColorDepthTarget(int w, int h, int samples, GLuint& fb, GLuint& color, GLuint& depth) {
  const auto storage = [&](GLenum format) {
    if (samples > 1) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    }
  };
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  storage(GL_RGBA8);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  storage(GL_DEPTH_COMPONENT24);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  glDeleteFramebuffers(1, &fb);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  fb = color = depth = 0;
  return false;
}

// A frame buffer drawing into an RGBA8 texture that is also sampled (clamped at its
// edges, with `filter`), with a depth buffer when `depth` is asked for; false when the
// driver will not complete it (what was made is left for the caller to delete).
bool MakeTextureTarget(int w, int h, GLint filter, GLuint& fb, GLuint& texture, GLuint* depth) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (depth) {
    glGenRenderbuffers(1, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, *depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Mesa's CPU rasterisers and SwiftShader: every sample costs shader work on the CPU.
bool IsSoftwareRenderer(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
    if (renderer.find(name) != std::string::npos) return true;
  }
  return false;
}

constexpr float kSoftwareWindowScale = 0.75f;
constexpr float kMinRenderScale = 0.25f;

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

Window::Window() : native_(std::make_unique<NativeWindow>()) {}

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
  Close();
  headless_ = options.headless;
  if (!native_->Open(options.title, options.width, options.height, headless_, options.vsync,
                     options.fullscreen)) {
    return false;
  }
  open_ = true;
  fullscreen_ = options.fullscreen && !headless_;
  if (epoxy_has_gl_extension("GL_KHR_debug")) {
    // The driver's own complaints (bad calls, slow paths) go to our log too.
    glDebugMessageCallback(GlMessageToEngine, nullptr);
  }
  glVersion_ = GlString(GL_VERSION);
  glRenderer_ = GlString(GL_RENDERER);
  softwareRenderer_ = IsSoftwareRenderer(glRenderer_);
  samples_ = options.samples > 0 ? options.samples : (headless_ || softwareRenderer_ ? 1 : 4);
  // In a window a software rasteriser shades every pixel on the CPU: the scene is drawn
  // at three quarters of the size and scaled up under the interface, which stays sharp.
  const float scale = options.renderScale > 0.0f
                          ? options.renderScale
                          : (!headless_ && softwareRenderer_ ? kSoftwareWindowScale : 1.0f);
  renderScale_ = samples_ > 1 ? 1.0f : std::clamp(scale, kMinRenderScale, 1.0f);
  Log::Infof("Window: OpenGL %s on %s%s, %dx multisampling, scene drawn at %d%%", glVersion_.c_str(),
             glRenderer_.c_str(), headless_ ? " (offscreen)" : "", samples_,
             static_cast<int>(std::lround(renderScale_ * 100.0f)));
  if (headless_) {
    width_ = options.width;
    height_ = options.height;
  } else {
    native_->DrawableSize(width_, height_);
  }
  native_->SetScreenSize(width_, height_);
  const bool threaded =
      options.presentThread < 0 ? !headless_ && softwareRenderer_ : options.presentThread > 0;
  if (threaded && samples_ <= 1) {
    // The swap of a software rasteriser waits for the frame and copies it: off the game's
    // thread it overlaps the next frame instead of adding to it.
    presentThread_ = std::make_unique<PresentThread>(*native_);
    if (!presentThread_->Start(options.vsync)) presentThread_.reset();
  }
  if (!CreateOffscreenTarget()) {
    Close();
    return false;
  }
  return true;
}

void Window::Close() {
  if (!open_) return;
  if (presentThread_) {
    presentThread_->Stop();
    presentThread_.reset();
  }
  DestroyOffscreenTarget();
  native_->Close();
  open_ = false;
}

void Window::EnableGamepads() { native_->EnableGamepads(); }

// The frame is always drawn into our own framebuffer: headless there is nothing else,
// and in a window it lets a screenshot read the finished frame after the swap.
bool Window::CreateOffscreenTarget() {
  // Frames still being shown read the buffers about to be replaced.
  if (presentThread_) presentThread_->WaitUntilPending(0);
  DestroyOffscreenTarget();
  presentQueued_ = false;  // that frame was drawn for the old size
  if (!MakeColorDepthTarget(width_, height_, 1, framebuffer_, colorBuffer_, depthBuffer_)) {
    Log::Errorf("Window: the %dx%d frame buffer is incomplete", width_, height_);
    return false;
  }
  if (samples_ > 1) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int n = std::min(samples_, static_cast<int>(maxSamples));
    if (!MakeColorDepthTarget(width_, height_, n, msFramebuffer_, msColor_, msDepth_)) {
      // Not fatal: draw without multisampling.
      Log::Warningf("Window: no %dx multisampled frame buffer; edges will not be smoothed", n);
    }
  }
  if (presentThread_ && !CreatePresentSlots()) {
    // Not fatal: frames are shown from this thread.
    Log::Warning("Window: no buffers to show frames from another thread; showing them here");
    DestroyPresentSlots();
    presentThread_->Stop();
    presentThread_.reset();
  }
  if (!presentThread_ && !CreateSceneTarget()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void Window::SizeScene() {
  sceneWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * renderScale_)));
  sceneHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * renderScale_)));
}

bool Window::CreateSceneTarget() {
  if (renderScale_ >= 1.0f) return true;
  SizeScene();
  if (!MakeColorDepthTarget(sceneWidth_, sceneHeight_, 1, sceneFramebuffer_, sceneColor_, sceneDepth_)) {
    // Not fatal: the scene is drawn at full size.
    Log::Warningf("Window: no %dx%d scene buffer; the scene is drawn at full size", sceneWidth_,
                  sceneHeight_);
  }
  return true;
}

bool Window::CreatePresentSlots() {
  slot_ = 0;
  SizeScene();
  for (PresentSlot& s : slots_) {
    // Both are read as textures by the thread that shows them: the scene filtered.
    if (!MakeTextureTarget(sceneWidth_, sceneHeight_, GL_LINEAR, s.sceneFramebuffer, s.sceneTexture,
                           &s.sceneDepth) ||
        !MakeTextureTarget(width_, height_, GL_NEAREST, s.interfaceFramebuffer, s.interfaceTexture, nullptr))
      return false;
  }
  return true;
}

void Window::DestroyPresentSlots() {
  for (PresentSlot& s : slots_) {
    if (s.sceneFramebuffer) glDeleteFramebuffers(1, &s.sceneFramebuffer);
    if (s.sceneTexture) glDeleteTextures(1, &s.sceneTexture);
    if (s.sceneDepth) glDeleteRenderbuffers(1, &s.sceneDepth);
    if (s.interfaceFramebuffer) glDeleteFramebuffers(1, &s.interfaceFramebuffer);
    if (s.interfaceTexture) glDeleteTextures(1, &s.interfaceTexture);
    s = PresentSlot{};
  }
}

void Window::ComposeScene() {
  if (presentThread_ && !capturing_) {
    // The thread that shows the frame scales the scene up: reading it here would wait
    // for the rasteriser. The interface is drawn over nothing, to be laid on top there.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    return;
  }
  const unsigned scene = presentThread_ ? slots_[slot_].sceneFramebuffer : sceneFramebuffer_;
  if (scene) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer());
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glViewport(0, 0, width_, height_);
}

void Window::ResolveFrame() {
  if (!msFramebuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
}

void Window::DestroyOffscreenTarget() {
  for (void** fence : {&lastFrameFence_, &frameBeforeFence_}) {
    if (*fence) glDeleteSync(static_cast<GLsync>(*fence));
    *fence = nullptr;
  }
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  if (sceneFramebuffer_) glDeleteFramebuffers(1, &sceneFramebuffer_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  DestroyPresentSlots();
  framebuffer_ = colorBuffer_ = depthBuffer_ = msFramebuffer_ = msColor_ = msDepth_ = 0;
  sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
}

void Window::PollEvents(const std::function<void(const InputEvent&)>& handler) {
  if (!open_) return;
  native_->Poll([&](InputEvent& ev) {
    HandleWindowEvent(ev);
    if (handler) handler(ev);
  });
}

void Window::HandleWindowEvent(InputEvent& ev) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case T::Quit:
      quitRequested_ = true;
      break;
    case T::KeyDown:
      if (ev.key == KeyCode::F11 && !ev.repeat) ToggleFullscreen();
      break;
    case T::Resized:
      if (!headless_) {
        int w = 0, h = 0;
        native_->DrawableSize(w, h);
        if (w > 0 && h > 0 && (w != width_ || h != height_)) {
          width_ = w;
          height_ = h;
          CreateOffscreenTarget();
          native_->SetScreenSize(width_, height_);
        }
      }
      ev.width = width_;
      ev.height = height_;
      break;
    case T::FocusGained:
    case T::FocusLost:
      focused_ = ev.type == T::FocusGained;
      if (onFocus_) onFocus_(focused_);
      break;
    case T::Minimized:
      minimized_ = true;
      if (onMinimized_) onMinimized_(true);
      break;
    case T::Restored:
      if (minimized_) {
        minimized_ = false;
        if (onMinimized_) onMinimized_(false);
      }
      break;
    default:
      break;
  }
}

void Window::SwapBuffers() {
  if (!open_) return;
  if (headless_) {
    glFlush();
    return;
  }
  if (presentThread_) {
    // Shown at once, from the thread that owns the window's presenting.
    QueuePresent();
    presentQueued_ = false;
    presentThread_->WaitUntilPending(0);
    return;
  }
  if (!presentsDirectly()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  }
  native_->SwapBuffers();
}

void Window::QueuePresent() {
  if (!open_) return;
  if (presentThread_) {
    // The slot stays as drawn (a screenshot reads it) until the next frame starts.
    const PresentSlot& s = slots_[slot_];
    PresentJob job{s.sceneTexture, s.interfaceTexture, width_, height_,
                   glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)};
    glFlush();
    presentThread_->Submit(job);
    presentQueued_ = true;
    return;
  }
  FenceQueuedFrame();
  glFlush();
  presentQueued_ = !headless_;
}

// A software rasteriser draws a frame on its threads while we go on with the next one;
// when they fall behind (a loaded machine) it would queue more frames, each holding
// its binned triangles (about 13 MiB at 1280x720). Before a frame starts drawing, the
// frame before last must be drawn: one frame on the rasteriser while the next is made
// keeps the overlap, and the wait comes after this frame's simulation, so it is short
// or none.
void Window::FenceQueuedFrame() {
  if (frameBeforeFence_) glDeleteSync(static_cast<GLsync>(frameBeforeFence_));
  frameBeforeFence_ = lastFrameFence_;
  lastFrameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Window::WaitForFrameBeforeLast() {
  if (!frameBeforeFence_) return;
  GLsync sync = static_cast<GLsync>(frameBeforeFence_);
  glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
  glDeleteSync(sync);
  frameBeforeFence_ = nullptr;
}

void Window::PresentQueued() {
  WaitForFrameBeforeLast();
  if (!presentQueued_) return;
  presentQueued_ = false;
  if (presentThread_) {
    NextPresentSlot();
    return;
  }
  SwapBuffers();
}

void Window::WaitUntilShown() {
  if (presentThread_) presentThread_->WaitUntilPending(0);
}

bool Window::CopyNextShown(std::vector<uint8_t>* rgba) {
  if (!presentThread_) return false;
  presentThread_->CopyNextShown(rgba);
  return true;
}

void Window::NextPresentSlot() {
  slot_ = 1 - slot_;
  // The slot drawn next was shown the frame before last: that must be over.
  presentThread_->WaitUntilPending(1);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
}

void Window::SetFullscreen(bool on) {
  if (!open_ || headless_ || on == fullscreen_) return;
  if (!native_->SetFullscreen(on)) return;
  fullscreen_ = on;
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!open_ || width_ <= 0 || height_ <= 0) return false;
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
