// SoundCalls: play or stop a registry sound by name through the scene's AudioManager;
// nothing happens when the scene has none (tests, a scene built without sound).
#pragma once

#include <string_view>

namespace sfx {

void Play(std::string_view name);
void Stop(std::string_view name);

}  // namespace sfx
