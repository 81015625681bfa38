// Gamepads: the game controllers the system has opened for us, by the id their events
// carry. A pad that stays plugged keeps its id; one plugged in twice is opened once.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts controller support and opens the pads already plugged in; they are
  // announced by TakeAnnounced. Without it, pads still open if the subsystem runs.
  void Enable();
  // Opens the pad at a device index; its id, or -1 (logged) when it cannot be opened.
  int32_t Open(int deviceIndex);
  void Close(int32_t id);
  // Pads Enable opened that nobody was told about yet (cleared by the call).
  std::vector<int32_t>& announced() { return announced_; }

 private:
  struct Pad {
    int32_t id = -1;
    void* controller = nullptr;
  };
  std::vector<Pad> pads_;
  std::vector<int32_t> announced_;
  bool enabled_ = false;
};

}  // namespace engine
