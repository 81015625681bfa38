/*
 * Composes finished frames on a second GL context and swaps them into the window. Submit puts jobs
 * into a small ring, ShowUntilStopped takes them out in order and Show draws each one. mutex_
 * guards the ring and its flags; wake_ rouses the thread, done_ rouses callers waiting for room,
 * progress or the start-up result. Start must succeed before frames are submitted, since only the
 * thread empties the ring.
 */
#include "platform/render/PresentThread.h"

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"
#include "platform/sdl/NativeWindow.h"

namespace engine {

namespace {

// One triangle over the whole frame: the scene, filtered up to the frame's size, under
// the interface's texel at each pixel. One pass, shaded on every rasteriser thread.
constexpr const char* kVertex = R"(#version 330 core
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Interface colour is already multiplied by its coverage, so only the scene is weighted: coverage
// 0.25 leaves 75% of it.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform sampler2D uInterface;
out vec4 outColor;
void main() {
  vec4 ui = texelFetch(uInterface, ivec2(gl_FragCoord.xy), 0);
  vec3 scene = texture(uScene, gl_FragCoord.xy / vec2(textureSize(uInterface, 0))).rgb;
  outColor = vec4(ui.rgb + (1.0 - ui.a) * scene, 1.0);
}
)";

}  // namespace

bool PresentThread::Start(bool vsync) {
  if (running()) return true;
  void* context = native_.CreateSharedContext();
  if (!context) return false;
  vsync_ = vsync;
  stopping_ = false;
  head_ = count_ = 0;
  busy_ = false;
  started_ = 0;
  thread_ = std::thread([this, context] { Run(context); });
  std::unique_lock<std::mutex> lock(mutex_);
  // Run reports 1 or -1 once it has tried the context and the program. On -1 the join below leaves
  // running() false, so Start can be tried again.
  done_.wait(lock, [&] { return started_ != 0; });
  if (started_ > 0) return true;
  lock.unlock();
  thread_.join();
  return false;
}

void PresentThread::Stop() {
  if (!running()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex so the thread cannot miss it between testing its wait condition and
    // going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PresentThread::Submit(const PresentJob& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return count_ < kQueue; });
  // With head_ 1 and count_ 1 the job goes to slot (1 + 1) % 2 = 0.
  queue_[(head_ + count_) % kQueue] = job;
  ++count_;
  lock.unlock();
  wake_.notify_one();
}

void PresentThread::WaitUntilPending(int pending) {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return count_ + (busy_ ? 1 : 0) <= pending; });
}

void PresentThread::CopyNextShown(std::vector<uint8_t>* rgba) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the pointer is kept, so the vector must stay alive and untouched until that frame has
  // been shown.
  copyNext_ = rgba;
}

void PresentThread::Show(const PresentJob& job, std::vector<uint8_t>* copy) {
  GLsync drawn = static_cast<GLsync>(job.drawn);
  // The frame must be finished before it is read; the drawing thread flushed it.
  while (glClientWaitSync(drawn, 0, 1000000000) == GL_TIMEOUT_EXPIRED) {
  }
  glDeleteSync(drawn);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, job.width, job.height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, job.sceneTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, job.interfaceTexture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (copy) {
    // Read before the swap, after which the back buffer's contents are undefined.
    copy->resize(static_cast<size_t>(job.width) * job.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, job.width, job.height, GL_RGBA, GL_UNSIGNED_BYTE, copy->data());
  }
  // Done with the drawing thread's buffers before they are handed back to it.
  glFinish();
  native_.SwapBuffers();
}

void PresentThread::Run(void* context) {
  bool ready = native_.MakeCurrent(context);
  {
    // Built, used and deleted here, while this thread's context is current.
    GlProgram compositor;
    if (ready) {
      native_.SetSwapInterval(vsync_);
      ready = compositor.Build("frame compositor", kVertex, kFragment);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      started_ = ready ? 1 : -1;
    }
    done_.notify_all();
    if (ready) {
      compositor.Use();
      GlProgram::Set(compositor.Location("uScene"), 0);
      GlProgram::Set(compositor.Location("uInterface"), 1);
      GLuint vao = 0;
      glGenVertexArrays(1, &vao);
      glBindVertexArray(vao);
      ShowUntilStopped();
      glDeleteVertexArrays(1, &vao);
    }
  }
  if (ready) glFinish();
  native_.MakeCurrent(nullptr);
  native_.DeleteContext(context);
}

void PresentThread::ShowUntilStopped() {
  for (;;) {
    PresentJob job;
    std::vector<uint8_t>* copy = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return count_ > 0 || stopping_; });
      // Tests the queue, not stopping_, so frames queued before Stop are still shown.
      if (count_ == 0) return;
      job = queue_[head_];
      head_ = (head_ + 1) % kQueue;
      --count_;
      // Changes in the same locked step as count_, so WaitUntilPending cannot see the frame as
      // neither queued nor showing.
      busy_ = true;
      copy = copyNext_;
      copyNext_ = nullptr;
    }
    Show(job, copy);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    done_.notify_all();
  }
}

}  // namespace engine
