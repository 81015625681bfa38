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
    uint32_t ownerIndex = 0;  // position in the owner's list, for O(1) removal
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
  // Waits due at the same instant share a bucket, so a frame where thousands wake costs
  // one heap operation, not one per sequence. Buckets and their storage are recycled.
  class TimerQueue {
   public:
    void Push(const Timed& t);
    // Appends every entry due by `now` to `out`, in (wake, start order).
    void PopDue(double now, std::vector<Timed>& out);
    void Clear();

   private:
    struct Bucket {
      double wake = 0;
      std::vector<Timed> items;
    };
    uint32_t NewBucket(double wake);
    std::vector<Bucket> buckets_;
    std::vector<uint32_t> freeBuckets_;
    std::vector<std::pair<double, uint32_t>> heap_;  // min-heap on wake
    uint32_t recent_[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
  };
  struct Waiter {
    uint32_t slot;
    uint32_t gen;
  };

  void Resume(uint32_t slot);
  void Free(uint32_t slot);
  bool Valid(uint32_t slot, uint32_t gen) const {
    return slot < slots_.size() && slots_[slot].inUse && slots_[slot].gen == gen;
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  TimerQueue scaled_, real_;
  std::vector<Waiter> nextFrame_, nextFrameBack_;
  std::vector<Waiter> endOfFrame_, endOfFrameBack_;
  std::vector<Timed> due_;
  double scaledNow_ = 0, realNow_ = 0;
  uint64_t startCounter_ = 0;
  size_t live_ = 0;
};

}  // namespace engine
