/*
 * Plays float samples that a callback supplies on SDL's default output. Open leaves the device
 * paused, Start lets the callback run, and Close resets the id so that Open can be used again.
 */
#include "platform/sdl/AudioDevice.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/sdl/SdlLog.h"

namespace engine {

bool AudioDevice::Open(int sampleRate, int channels, int blockFrames, Callback callback, void* user) {
  // While a device is open, a second call succeeds but ignores its arguments: the first format and
  // callback stay.
  if (id_) return true;
  RouteSdlLog();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("Audio: no sound device (%s); running silent", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  // Counted in sample frames, not bytes: 512 frames of stereo floats make 512 * 2 * 4 = 4096 bytes
  // per callback.
  want.samples = static_cast<Uint16>(blockFrames);
  want.callback = callback;
  want.userdata = user;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log::Warningf("Audio: no sound device (%s); running silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  id_ = id;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Infof("Audio: %s driver, %d Hz, %d channels", driver ? driver : "unknown", have.freq, have.channels);
  return true;
}

void AudioDevice::Start() {
  if (id_) SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::Close() {
  if (!id_) return;
  SDL_CloseAudioDevice(id_);
  id_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
