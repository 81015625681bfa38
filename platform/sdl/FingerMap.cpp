/*
 * A finger's pointer id is the index of its slot plus one, found by scanning a small fixed array,
 * so an id stays put until its slot is freed.
 */
#include "platform/sdl/FingerMap.h"

namespace engine {

int FingerMap::Find(int64_t finger) const {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (slots_[i].used && slots_[i].finger == finger) return i + 1;
  }
  return -1;
}

int FingerMap::Press(int64_t finger) {
  // A repeated press returns the id already held, so one finger never takes two slots.
  if (const int id = Find(finger); id > 0) return id;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!slots_[i].used) {
      slots_[i] = {finger, true};
      return i + 1;
    }
  }
  return -1;
}

void FingerMap::Release(int64_t finger) {
  for (Slot& s : slots_) {
    if (s.used && s.finger == finger) s = Slot{};
  }
}

void FingerMap::Clear() { slots_.fill(Slot{}); }

int FingerMap::count() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

}  // namespace engine
