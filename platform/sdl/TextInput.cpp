/*
 * Switches SDL's text input on or off once SDL video is running.
 */
#include "platform/sdl/TextInput.h"

#include <SDL.h>

namespace engine {

void SetTextInputActive(bool active) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine
