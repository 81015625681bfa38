// SequenceScheduler: where every suspended TimedSequence waits. Timed waits sit in a
// heap ordered by (wake time, start order), so a waiting sequence costs nothing per
// frame until it is due; frame waits sit in short lists swapped each frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/core/TimedSequence.h"

namespace engine {

class Component;

class SequenceScheduler {
 public:
  SequenceId Start(Component& owner, TimedSequence sequence);
  void Stop(SequenceId id);
  void StopAll(Component& owner);

  // Frame phases, called by the runtime.
  void ResumeDue(double scaledNow, double realNow);
  void ResumeEndOfFrame();

  void Schedule(uint32_t slot, WaitKind kind, double seconds);
  void Clear();  // destroys every sequence (used when the runtime shuts down)

  size_t liveCount() const { return live_; }

 private:
  struct Slot {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    uint32_t gen = 0;
    uint64_t startOrder = 0;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Timed {
    double wake;
    uint64_t order;
    uint32_t slot;
    uint32_t gen;
  };
  struct Waiter {
    uint32_t slot;
    uint32_t gen;
  };
  static bool Later(const Timed& a, const Timed& b) {
    return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
  }

  void Resume(uint32_t slot);
  void Free(uint32_t slot);
  bool Valid(uint32_t slot, uint32_t gen) const {
    return slot < slots_.size() && slots_[slot].inUse && slots_[slot].gen == gen;
  }
  void PopDue(std::vector<Timed>& heap, double now);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Timed> scaledHeap_, realHeap_;
  std::vector<Waiter> nextFrame_, nextFrameBack_;
  std::vector<Waiter> endOfFrame_, endOfFrameBack_;
  std::vector<Timed> due_;
  double scaledNow_ = 0, realNow_ = 0;
  uint64_t startCounter_ = 0;
  size_t live_ = 0;
};

}  // namespace engine
