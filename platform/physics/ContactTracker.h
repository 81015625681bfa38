// ContactTracker: turns the contacts found in one step into begun and ended pairs.
// A pair is two collider slots with the generation each slot had, so a collider that
// was switched off (its slot emptied or refilled) silently drops out of every pair.
// Overlaps have a little hysteresis: a pair begins when the shapes interpenetrate and
// lasts while the library keeps any contact point for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ContactPair {
  uint32_t a = 0, b = 0;  // slots, a < b
  uint32_t genA = 0, genB = 0;
  bool touching = false;  // interpenetrating in this step
  uint64_t key() const { return (static_cast<uint64_t>(a) << 32) | b; }
};

class ContactTracker {
 public:
  void Reserve(size_t pairs);
  void BeginStep() { gathered_.clear(); }
  void Add(uint32_t a, uint32_t genA, uint32_t b, uint32_t genB, bool touching);
  // `generations[slot]` is each slot's current generation.
  void EndStep(const std::vector<uint32_t>& generations);

  const std::vector<ContactPair>& began() const { return began_; }
  const std::vector<ContactPair>& ended() const { return ended_; }
  const std::vector<ContactPair>& known() const { return known_; }
  void Clear();

 private:
  std::vector<ContactPair> gathered_;
  std::vector<ContactPair> known_;
  std::vector<ContactPair> next_;
  std::vector<ContactPair> began_;
  std::vector<ContactPair> ended_;
};

}  // namespace engine
