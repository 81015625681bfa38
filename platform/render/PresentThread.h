// PresentThread: puts finished frames together and shows them from a second GL context
// on a thread of its own. On a software rasteriser, reading the scene to scale it up
// and swapping both wait for the rasteriser to finish the frame; done here, the game
// meanwhile simulates and submits the next frame into the other of two sets of
// buffers, so drawing and showing overlap instead of adding up.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class NativeWindow;

// One frame to show: the 3D scene (a texture, scaled up to the frame) under the
// interface (a texture of the frame's size holding premultiplied colour and coverage).
struct PresentJob {
  unsigned sceneTexture = 0;
  unsigned interfaceTexture = 0;
  int width = 0, height = 0;
  void* drawn = nullptr;  // GLsync passed once the drawing thread's commands are done
};

class PresentThread {
 public:
  explicit PresentThread(NativeWindow& native) : native_(native) {}
  ~PresentThread() { Stop(); }
  PresentThread(const PresentThread&) = delete;
  PresentThread& operator=(const PresentThread&) = delete;

  // Creates the shared context and starts the thread; false (logged) when the driver
  // gives no second context or it cannot compose, and frames are then shown on the
  // caller's thread.
  bool Start(bool vsync);
  // Shows every frame handed over so far, then ends the thread.
  void Stop();
  bool running() const { return thread_.joinable(); }

  // Queues a frame (the thread deletes its sync object); waits while two are queued.
  void Submit(const PresentJob& job);
  // Returns once at most `pending` frames are still to be shown or being shown.
  void WaitUntilPending(int pending);
  // The next frame shown is also copied into `rgba` (bottom-up rows), as it went into
  // the window: tests check the picture with it.
  void CopyNextShown(std::vector<uint8_t>* rgba);

 private:
  static constexpr int kQueue = 2;

  void Run(void* context);
  void ShowUntilStopped();
  void Show(const PresentJob& job, std::vector<uint8_t>* copy);

  NativeWindow& native_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  PresentJob queue_[kQueue];
  int head_ = 0, count_ = 0;  // all of these guarded by mutex_
  bool busy_ = false;         // a frame is being shown
  bool stopping_ = false;
  int started_ = 0;  // 1 once the thread can show frames, -1 when it cannot
  bool vsync_ = true;
  std::vector<uint8_t>* copyNext_ = nullptr;
};

}  // namespace engine
