/*
 * Runs coroutines on behalf of components. A started sequence gets a slot and runs at once up to
 * its first wait; the wait puts it in a timer queue or a frame list, and a later ResumeDue or
 * ResumeEndOfFrame continues it. Queue entries carry the slot's generation, which changes when the
 * slot is freed, so entries of stopped sequences are skipped instead of searched for and removed.
 * A sequence stopped while it runs is just flagged, and Resume frees it once it has suspended.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace engine {

// ---- Frame pool: coroutine frames are recycled by size class. ----
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
// Never destroyed: frames may be freed during static destruction, and the pooled
// memory stays reachable (so leak checkers see it as held, not lost).
std::array<std::vector<void*>, kClasses>& FreeLists() {
  static auto* lists = new std::array<std::vector<void*>, kClasses>();
  return *lists;
}
// Rounds up to whole granules: 100 bytes gives (100 + 63) / 64 = 2, a 128-byte block. Class 63, up
// to 4032 bytes, is the last one pooled.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* AllocateSequenceFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return std::malloc(size);
  auto& list = FreeLists()[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return std::malloc(c * kGranule);
}

// `size` must be the size asked for at allocation, as it alone decides which list the block joins
// or whether it goes back to the heap.
void FreeSequenceFrame(void* p, std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    std::free(p);
    return;
  }
  FreeLists()[c].push_back(p);
}

void ScheduleWait(uint32_t slot, WaitKind kind, double seconds) {
  Runtime::Get().sequences().Schedule(slot, kind, seconds);
}

// ---- Scheduler ----
static SequenceId MakeId(uint32_t slot, uint32_t gen) { return (static_cast<uint64_t>(gen) << 32) | slot; }

// Returns 0 for an empty sequence. The body runs inside this call up to its first wait, so the
// sequence may already be over, and its id stale, on return.
SequenceId SequenceScheduler::Start(Component& owner, TimedSequence sequence) {
  auto h = sequence.Release();
  if (!h) return 0;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = &owner;
  s.gen += 1;
  s.startOrder = ++startCounter_;
  s.inUse = true;
  s.running = false;
  s.stopRequested = false;
  h.promise().slot = slot;
  // Remembers the position in the owner's list so that Free can remove the entry without a search.
  s.ownerIndex = static_cast<uint32_t>(owner.sequences_.size());
  owner.sequences_.push_back(slot);
  ++live_;
  const SequenceId id = MakeId(slot, s.gen);
  Resume(slot);
  return id;
}

void SequenceScheduler::Resume(uint32_t slot) {
  {
    Slot& s = slots_[slot];
    s.running = true;
    std::coroutine_handle<> h = s.handle;
    h.resume();  // may start other sequences and grow slots_
  }
  // Looked up again because the vector may have moved during the resume.
  Slot& s = slots_[slot];
  s.running = false;
  if (s.handle.done() || s.stopRequested) Free(slot);
}

void SequenceScheduler::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.inUse) return;
  std::coroutine_handle<> h = s.handle;
  if (s.owner) {
    auto& list = s.owner->sequences_;
    const uint32_t at = s.ownerIndex;
    if (at < list.size() && list[at] == slot) {
      // Fills the gap with the last entry and corrects that entry's stored position. If the
      // removed entry is itself the last, both writes change nothing that matters.
      list[at] = list.back();
      slots_[list[at]].ownerIndex = at;
      list.pop_back();
    }
  }
  s.handle = {};
  s.owner = nullptr;
  s.inUse = false;
  s.gen += 1;  // invalidates queued waits
  freeSlots_.push_back(slot);
  --live_;
  // Destroying the frame runs the destructors of its locals, which may call back into the
  // scheduler. The bookkeeping is therefore finished first, and `s` is not used afterwards.
  h.destroy();
}

void SequenceScheduler::Stop(SequenceId id) {
  const uint32_t slot = static_cast<uint32_t>(id & 0xffffffffu);
  const uint32_t gen = static_cast<uint32_t>(id >> 32);
  if (!Valid(slot, gen)) return;
  // Destroying a coroutine that is not suspended is undefined, so a sequence stopping itself is
  // left for Resume to free.
  if (slots_[slot].running) {
    slots_[slot].stopRequested = true;
  } else {
    Free(slot);
  }
}

void SequenceScheduler::StopAll(Component& owner) {
  auto& list = owner.sequences_;
  // Goes backwards because Free moves the last entry into the gap, and that entry has then been
  // visited already. With A, running B and C: C is freed, B flagged, then A is freed and B takes
  // its place.
  for (size_t i = list.size(); i-- > 0;) {
    // A destructor run by Free may have stopped further sequences and shortened the list.
    if (i >= list.size()) continue;
    const uint32_t slot = list[i];
    if (slots_[slot].running) {
      slots_[slot].stopRequested = true;
    } else {
      Free(slot);
    }
  }
}

void SequenceScheduler::Schedule(uint32_t slot, WaitKind kind, double seconds) {
  if (slot >= slots_.size() || !slots_[slot].inUse) return;
  // The start order is stored with the timer so that waits due at the same time resume in the
  // order their sequences started.
  const Slot& s = slots_[slot];
  switch (kind) {
    case WaitKind::ScaledSeconds:
      scaled_.Push({Time::time() + seconds, s.startOrder, slot, s.gen});
      break;
    case WaitKind::RealSeconds:
      real_.Push({Time::realtimeSinceStartup() + seconds, s.startOrder, slot, s.gen});
      break;
    case WaitKind::NextFrame:
      nextFrame_.push_back({slot, s.gen});
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back({slot, s.gen});
      break;
  }
}

// ---- Timer buckets ----
static bool EarlierHeap(const std::pair<double, uint32_t>& a, const std::pair<double, uint32_t>& b) {
  // The standard heap puts the largest element in front; the reversed comparison puts the earliest
  // wake time there.
  return a.first > b.first;
}

uint32_t SequenceScheduler::TimerQueue::NewBucket(double wake) {
  uint32_t b;
  if (!freeBuckets_.empty()) {
    b = freeBuckets_.back();
    freeBuckets_.pop_back();
  } else {
    b = static_cast<uint32_t>(buckets_.size());
    buckets_.emplace_back();
  }
  buckets_[b].wake = wake;
  heap_.push_back({wake, b});
  std::push_heap(heap_.begin(), heap_.end(), EarlierHeap);
  // recent_ keeps the last four buckets made, newest first.
  recent_[3] = recent_[2];
  recent_[2] = recent_[1];
  recent_[1] = recent_[0];
  recent_[0] = b;
  return b;
}

// Waits with exactly the same wake time share a bucket, so many sequences pausing alike cost one
// heap entry. If the matching bucket has dropped out of recent_, a second one with that time is
// made, and PopDue merges the two when it sorts.
void SequenceScheduler::TimerQueue::Push(const Timed& t) {
  uint32_t b = UINT32_MAX;
  for (uint32_t r : recent_) {
    if (r != UINT32_MAX && buckets_[r].wake == t.wake) {
      b = r;
      break;
    }
  }
  if (b == UINT32_MAX) b = NewBucket(t.wake);
  buckets_[b].items.push_back(t);
}

void SequenceScheduler::TimerQueue::PopDue(double now, std::vector<Timed>& out) {
  constexpr double kEps = 1e-9;
  // Entries already in `out` are left alone; the sort covers what this call adds.
  const size_t first = out.size();
  while (!heap_.empty() && heap_.front().first <= now + kEps) {
    std::pop_heap(heap_.begin(), heap_.end(), EarlierHeap);
    const uint32_t b = heap_.back().second;
    heap_.pop_back();
    auto& items = buckets_[b].items;
    out.insert(out.end(), items.begin(), items.end());
    items.clear();
    for (uint32_t& r : recent_) {
      // Without this, a new wait for the same time could join a bucket that is no longer in the
      // heap and never wake.
      if (r == b) r = UINT32_MAX;
    }
    freeBuckets_.push_back(b);
  }
  auto byWakeThenStart = [](const Timed& a, const Timed& b) {
    return a.wake != b.wake ? a.wake < b.wake : a.order < b.order;
  };
  if (!std::is_sorted(out.begin() + static_cast<long>(first), out.end(), byWakeThenStart)) {
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(), byWakeThenStart);
  }
}

void SequenceScheduler::TimerQueue::Clear() {
  for (auto& b : buckets_) b.items.clear();
  freeBuckets_.clear();
  // The free list is rebuilt from all buckets, as some were in use and adding to the old list
  // would repeat others.
  for (uint32_t i = 0; i < buckets_.size(); ++i) freeBuckets_.push_back(i);
  heap_.clear();
  for (uint32_t& r : recent_) r = UINT32_MAX;
}

void SequenceScheduler::ResumeDue(double scaledNow, double realNow) {
  // Collect first: sequences that wait again while resuming are due next frame at the
  // earliest, never in this pass.
  due_.clear();
  // Each call sorts its own part, so due scaled waits resume before due real-time ones, whatever
  // their wake times.
  scaled_.PopDue(scaledNow, due_);
  real_.PopDue(realNow, due_);
  // Waits queued during this pass land in the emptied nextFrame_, while the swapped-out list is
  // walked without changing.
  std::swap(nextFrame_, nextFrameBack_);
  nextFrame_.clear();
  for (const Timed& t : due_) {
    // Checked just before resuming, because a sequence resumed earlier in the pass may have
    // stopped this one.
    if (Valid(t.slot, t.gen)) Resume(t.slot);
  }
  for (const Waiter& w : nextFrameBack_) {
    if (Valid(w.slot, w.gen)) Resume(w.slot);
  }
  nextFrameBack_.clear();
}

void SequenceScheduler::ResumeEndOfFrame() {
  std::swap(endOfFrame_, endOfFrameBack_);
  endOfFrame_.clear();
  for (const Waiter& w : endOfFrameBack_) {
    if (Valid(w.slot, w.gen)) Resume(w.slot);
  }
  endOfFrameBack_.clear();
}

// Owners must still exist, since Free edits their lists. A running sequence keeps its slot.
void SequenceScheduler::Clear() {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].inUse && !slots_[i].running) Free(i);
  }
  scaled_.Clear();
  real_.Clear();
  nextFrame_.clear();
  endOfFrame_.clear();
}

}  // namespace engine
