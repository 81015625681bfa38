/*
 * Keeps a per-context list of enabled listeners and answers with the newest one still usable.
 */
#include "platform/audio/AudioListener.h"

#include <vector>

#include "platform/core/EngineContext.h"

namespace engine {

namespace {
// Enabled listeners, most recent last.
std::vector<Ref<AudioListener>>& Enabled() {
  return EngineContext::Current().Get<std::vector<Ref<AudioListener>>>();
}
}  // namespace

AudioListener* AudioListener::current() {
  auto& list = Enabled();
  while (!list.empty()) {
    AudioListener* l = list.back().Get();
    if (l && l->isActiveAndEnabled()) return l;
    // The dropped listener returns to the list only through another OnEnable.
    list.pop_back();
  }
  return nullptr;
}

void AudioListener::OnEnable() { Enabled().push_back(Ref<AudioListener>(this)); }

void AudioListener::OnDisable() {
  auto& list = Enabled();
  // Searches the whole list, since the listener being disabled need not be the newest.
  std::erase_if(list, [this](const Ref<AudioListener>& r) { return r.Get() == this || !r; });
}

}  // namespace engine
