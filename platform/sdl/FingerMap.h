// FingerMap: gives each finger touching the screen a small pointer id (1 upwards; the
// mouse is 0) for as long as it touches, reusing the ids of lifted fingers. Fingers
// past kMaxFingers (Pointer.h) at once are ignored rather than stealing another's id.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/Pointer.h"

namespace engine {

class FingerMap {
 public:
  // The finger's pointer id, a new one for a finger not yet known; -1 when full.
  int Press(int64_t finger);
  // The pointer id of a finger already touching; -1 when unknown.
  int Find(int64_t finger) const;
  // Frees the finger's id (after its last event was sent).
  void Release(int64_t finger);
  void Clear();
  int count() const;

 private:
  struct Slot {
    int64_t finger = 0;
    bool used = false;
  };
  std::array<Slot, kMaxFingers> slots_{};
};

}  // namespace engine
