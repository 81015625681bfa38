/*
 * Keeps the open controllers in a list keyed by SDL's joystick instance id. Enable starts the
 * subsystem and opens the pads it finds, queueing their ids for the event loop to report; Open
 * adds a pad to the list and Close takes it out.
 */
#include "platform/sdl/Gamepads.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/SdlLog.h"

namespace engine {

namespace {
SDL_GameController* Controller(void* p) { return static_cast<SDL_GameController*>(p); }
}  // namespace

Gamepads::~Gamepads() {
  for (Pad& p : pads_) SDL_GameControllerClose(Controller(p.controller));
}

void Gamepads::Enable() {
  // Set only on success, so a failed start is tried again on the next call.
  if (enabled_) return;
  RouteSdlLog();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Input: game controllers unavailable: ") + SDL_GetError());
    return;
  }
  enabled_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    const int32_t id = Open(i);
    if (id >= 0) announced_.push_back(id);
  }
}

int32_t Gamepads::Open(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("Input: could not open game controller: ") + SDL_GetError());
    return -1;
  }
  // Device indices shift as pads come and go; the instance id does not, so pads are filed under
  // it.
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  for (Pad& p : pads_) {
    if (p.id != id) continue;
    // Opening again only added a reference to the same controller.
    if (p.controller != c) SDL_GameControllerClose(c);
    return id;
  }
  pads_.push_back({id, c});
  const char* name = SDL_GameControllerName(c);
  Log::Info(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
  return id;
}

void Gamepads::Close(int32_t id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (it->id != id) continue;
    SDL_GameControllerClose(Controller(it->controller));
    // Erasing invalidates the iterator, so the loop must end here.
    pads_.erase(it);
    Log::Info("Input: game controller disconnected");
    return;
  }
}

}  // namespace engine
