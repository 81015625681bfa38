// AudioDevice: the system's default sound output of the current driver (whatever
// SDL_AUDIODRIVER names; "dummy" and "disk" work headless), playing interleaved float
// samples that a callback on the device's own thread fills.
#pragma once

#include <cstdint>

namespace engine {

class AudioDevice {
 public:
  // Fills `bytes` bytes of interleaved 32-bit float samples.
  using Callback = void (*)(void* user, uint8_t* stream, int bytes);

  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device paused. False (one line logged) when there is none.
  bool Open(int sampleRate, int channels, int blockFrames, Callback callback, void* user);
  // Starts calling the callback.
  void Start();
  // Waits for a running callback to finish, then closes.
  void Close();
  bool isOpen() const { return id_ != 0; }

 private:
  uint32_t id_ = 0;
};

}  // namespace engine
