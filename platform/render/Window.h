// Window: the game's window, its OpenGL 3.3 core context and the frame drawn into it.
// On the desktop it is a resizable 1280x720 window (F11 toggles fullscreen); headless
// it runs offscreen (EGL, no display server) and draws into a 1280x720 framebuffer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

class NativeWindow;
class PresentThread;

struct WindowOptions {
  std::string title = "Prowl";
  int width = 1280;
  int height = 720;
  bool headless = false;  // offscreen driver, nothing shown
  bool vsync = true;      // ignored headless
  bool fullscreen = false;
  // Multisampling of the frame, smoothing the facet edges: 0 picks 4 in a window on a
  // GPU (which does it for free) and 1 offscreen or on a software rasteriser (which
  // pays for every sample on the CPU: 4x more than doubles a frame there).
  int samples = 0;
  // Share of the frame's width and height the 3D scene is drawn at before it is scaled
  // up under the full-size interface: 0 picks 0.75 in a window on a software
  // rasteriser (whose time goes into shading pixels) and 1 everywhere else. Values
  // from 0.25 to 1; 1 (no scaling) also whenever multisampling is on.
  float renderScale = 0.0f;
  // Frames put together and shown from a thread of their own (see PresentThread): -1
  // picks it in a window on a software rasteriser, whose swap waits for the whole
  // frame; 0 never, 1 always (tests use it offscreen). Not with multisampling.
  int presentThread = -1;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window and the GL context. False (with a logged error) when the window
  // or GL cannot be started; the caller then falls back to running without rendering.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const { return open_; }
  bool headless() const { return headless_; }

  // Hands every pending event to `handler` after the window has looked at it (resize,
  // F11, focus, minimise, quit); a resize carries the drawable's new size in pixels.
  void PollEvents(const std::function<void(const InputEvent&)>& handler);
  // Opens the game controllers already plugged in and those plugged in later.
  void EnableGamepads();
  void SwapBuffers();
  // Hands the finished frame to the rasteriser and shows it at the next PresentQueued
  // (the renderer calls that before drawing the next frame): on a software rasteriser
  // the frame is then still being drawn while the next one is simulated, instead of the
  // game waiting for it at once.
  void QueuePresent();
  void PresentQueued();
  // Returns once every frame handed over is in the window (frames shown from their own
  // thread may still be on their way).
  void WaitUntilShown();
  // Frames shown from their own thread: the next one is also copied into `rgba`
  // (bottom-up rows) as it went into the window. False when frames are shown here.
  bool CopyNextShown(std::vector<uint8_t>* rgba);

  // Size of the drawable area in pixels (the offscreen framebuffer when headless).
  int width() const { return width_; }
  int height() const { return height_; }
  // The GL framebuffer to draw the frame into (multisampled when asked for). In a
  // window whose scene is drawn smaller, that is the window itself: the scene is scaled
  // up straight onto it, which saves copying a finished frame there (see BeginCapture).
  // When frames are shown from a thread of their own, it is the interface's buffer:
  // that thread lays it over the scene (see PresentThread).
  unsigned framebuffer() const {
    if (capturing_) return framebuffer_;
    if (presentThread_) return slots_[slot_].interfaceFramebuffer;
    if (presentsDirectly()) return 0;
    return msFramebuffer_ ? msFramebuffer_ : framebuffer_;
  }
  bool presentsDirectly() const { return !headless_ && sceneFramebuffer_ != 0 && !presentThread_; }
  // False when the finished frame is not kept whole anywhere (it went to the window, or
  // is put together by the thread that shows it): a screenshot then draws it again
  // between BeginCapture and EndCapture.
  bool keepsFrame() const { return !presentsDirectly() && !presentThread_; }
  bool presentsOnThread() const { return presentThread_ != nullptr; }
  // While capturing, the frame is drawn into the window's own buffer, which Screenshot
  // and ReadPixels read; a window that presents directly keeps no other copy.
  void BeginCapture() { capturing_ = true; }
  void EndCapture() { capturing_ = false; }
  // Finishes the drawn frame: resolves the samples into the plain frame that is read
  // back and shown. The renderer calls it once per frame, before presenting.
  void ResolveFrame();

  // Where the 3D scene is drawn: the frame itself, or a smaller target when the scene
  // is drawn at a lower resolution (renderScale below 1).
  unsigned sceneFramebuffer() const {
    if (presentThread_) return slots_[slot_].sceneFramebuffer;
    return sceneFramebuffer_ ? sceneFramebuffer_ : framebuffer();
  }
  int sceneWidth() const { return sceneFramebuffer_ || presentThread_ ? sceneWidth_ : width_; }
  int sceneHeight() const { return sceneFramebuffer_ || presentThread_ ? sceneHeight_ : height_; }
  float renderScale() const { return renderScale_; }
  // Scales the drawn scene up into the frame (nothing to do at full resolution) and
  // leaves the frame bound for the interface.
  void ComposeScene();

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }

  bool quitRequested() const { return quitRequested_; }
  bool focused() const { return focused_; }
  bool minimized() const { return minimized_; }
  // Called when the window gains (true) or loses (false) keyboard focus.
  void SetOnFocusChanged(std::function<void(bool)> callback) { onFocus_ = std::move(callback); }
  // Called when the window is minimised (true) or restored (false).
  void SetOnMinimized(std::function<void(bool)> callback) { onMinimized_ = std::move(callback); }

  // Reads the current contents of the frame and writes them as a PNG (rows flipped to
  // top-down). False, with a logged error, when the file cannot be written.
  bool Screenshot(const std::string& path) const;
  // The current frame as RGBA8, rows top to bottom (tests probe pixels with this).
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

  const std::string& glVersion() const { return glVersion_; }
  const std::string& glRenderer() const { return glRenderer_; }
  // True on a CPU rasteriser (llvmpipe and the like): the renderer then trades detail
  // that costs fill rate for frame time.
  bool softwareRenderer() const { return softwareRenderer_; }
  int samples() const { return samples_; }

 private:
  bool CreateOffscreenTarget();
  bool CreateSceneTarget();
  void DestroyOffscreenTarget();
  void HandleWindowEvent(InputEvent& event);
  void FenceQueuedFrame();
  void WaitForFrameBeforeLast();

  // A frame's drawing is waited for at most this long (a stuck driver must not hang us).
  static constexpr uint64_t kFrameWaitNanoseconds = 2'000'000'000;

  // The scene's size in pixels at renderScale.
  void SizeScene();
  bool CreatePresentSlots();
  void DestroyPresentSlots();
  void NextPresentSlot();

  std::unique_ptr<NativeWindow> native_;
  // Shows frames from its own thread in a window on a software rasteriser. Each frame
  // is then drawn into one of two slots, a scene and an interface buffer, one slot
  // shown while the other is drawn.
  std::unique_ptr<PresentThread> presentThread_;
  struct PresentSlot {
    unsigned sceneFramebuffer = 0, sceneTexture = 0, sceneDepth = 0;
    unsigned interfaceFramebuffer = 0, interfaceTexture = 0;
  };
  PresentSlot slots_[2];
  int slot_ = 0;
  bool open_ = false;
  bool headless_ = false;
  bool fullscreen_ = false;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool capturing_ = false;
  bool presentQueued_ = false;
  // GL syncs of the last two frames queued, done when each is drawn.
  void* lastFrameFence_ = nullptr;
  void* frameBeforeFence_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  unsigned framebuffer_ = 0;  // the finished frame
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  unsigned msFramebuffer_ = 0;  // drawn into when multisampling
  unsigned msColor_ = 0;
  unsigned msDepth_ = 0;
  unsigned sceneFramebuffer_ = 0;  // the 3D scene at renderScale, when below 1
  unsigned sceneColor_ = 0;
  unsigned sceneDepth_ = 0;
  int sceneWidth_ = 0;
  int sceneHeight_ = 0;
  float renderScale_ = 1.0f;
  int samples_ = 1;
  bool softwareRenderer_ = false;
  std::string glVersion_;
  std::string glRenderer_;
  std::function<void(bool)> onFocus_;
  std::function<void(bool)> onMinimized_;
};

}  // namespace engine
