/*
 * Looks the registry up afresh on each call, so callers need not hold a reference to it.
 */
#include "game/audio/SoundCalls.h"

#include "game/audio/AudioManager.h"

namespace sfx {

void Play(std::string_view name) {
  if (AudioManager* a = AudioManager::instance.Get()) a->PlaySound(name);
}

void Stop(std::string_view name) {
  if (AudioManager* a = AudioManager::instance.Get()) a->StopSound(name);
}

}  // namespace sfx
