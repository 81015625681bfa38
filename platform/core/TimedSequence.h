// TimedSequence: a C++20 coroutine owned by the component that starts it. Its steps
// are separated by waits:
//   co_await WaitForSeconds(s);          seconds of scaled game time (frozen by pause)
//   co_await WaitForSecondsRealtime(s);  seconds of real time
//   co_await NextFrame();                the next frame
//   co_await WaitForEndOfFrame();        after this frame has been drawn
// Starting one (Component::StartCoroutine) runs it up to its first wait inside the
// caller. Coroutine frames come from a pool, so a wait never allocates.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using SequenceId = uint64_t;  // 0 = none

void* AllocateSequenceFrame(std::size_t size);
void FreeSequenceFrame(void* p, std::size_t size);

class TimedSequence {
 public:
  struct promise_type {
    uint32_t slot = UINT32_MAX;
    TimedSequence get_return_object() {
      return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size) { return AllocateSequenceFrame(size); }
    static void operator delete(void* p, std::size_t size) { FreeSequenceFrame(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedSequence() = default;
  explicit TimedSequence(Handle h) : handle_(h) {}
  TimedSequence(TimedSequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TimedSequence& operator=(TimedSequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  TimedSequence(const TimedSequence&) = delete;
  ~TimedSequence() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

enum class WaitKind : uint8_t { ScaledSeconds, RealSeconds, NextFrame, EndOfFrame };

// Registers the suspended sequence in the scheduler (defined in SequenceScheduler.cpp).
void ScheduleWait(uint32_t slot, WaitKind kind, double seconds);

struct SequenceWait {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const { ScheduleWait(h.promise().slot, kind, seconds); }
  void await_resume() const noexcept {}
};

inline SequenceWait WaitForSeconds(double s) { return {WaitKind::ScaledSeconds, s}; }
inline SequenceWait WaitForSecondsRealtime(double s) { return {WaitKind::RealSeconds, s}; }
inline SequenceWait NextFrame() { return {WaitKind::NextFrame, 0.0}; }
inline SequenceWait WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }

}  // namespace engine
