/*
 * Hands out the pictures of one process-wide atlas, built once. Preload may start the painting on
 * another thread; Atlas, which the lookups go through, takes that result, waiting if needed, or
 * paints on the spot. The mutex guards the future and the finished atlas, while ready lets later
 * calls skip the lock.
 */
#include "platform/ui/Sprites.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/IconArt.h"
#include "platform/ui/PictureAtlas.h"

namespace engine {

namespace {
// Painting the atlas takes a tenth of a second: Preload starts it on a worker thread so
// the start-up work before the first picture is wanted hides it.
struct AtlasSlot {
  std::mutex mutex;
  // Valid only from Preload until Atlas takes the result, since get() empties it.
  std::future<std::unique_ptr<const PictureAtlas>> painting;
  std::unique_ptr<const PictureAtlas> atlas;
  std::atomic<const PictureAtlas*> ready{nullptr};
};

AtlasSlot& Slot() {
  static AtlasSlot slot;
  return slot;
}

const PictureAtlas& Atlas() {
  AtlasSlot& s = Slot();
  // Pairs with the release store below, so a thread that sees the pointer also sees the painted
  // atlas.
  if (const PictureAtlas* a = s.ready.load(std::memory_order_acquire)) return *a;
  std::lock_guard lock(s.mutex);
  if (!s.atlas) s.atlas = s.painting.valid() ? s.painting.get() : std::make_unique<const PictureAtlas>();
  s.ready.store(s.atlas.get(), std::memory_order_release);
  return *s.atlas;
}
}  // namespace

void Sprites::Preload() {
  AtlasSlot& s = Slot();
  std::lock_guard lock(s.mutex);
  if (s.atlas || s.painting.valid()) return;
  // The future must be kept: one from std::async waits for its task when destroyed, which would
  // block here.
  s.painting = std::async(std::launch::async, [] { return std::make_unique<const PictureAtlas>(); });
}

const Sprite* Sprites::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const Sprite* s = Atlas().Find(name)) return s;
  static std::set<std::string, std::less<>> warned;
  if (warned.find(name) == warned.end()) {
    warned.emplace(name);
    Log::Warning("ui: no picture named \"" + std::string(name) + "\"");
  }
  return nullptr;
}

const Sprite* Sprites::Avatar(int index) {
  // Checked here so that a bad index returns null without a warning.
  if (index < 0 || index >= avatarCount()) return nullptr;
  return Get("avatar_" + std::to_string(index));
}

int Sprites::avatarCount() { return icon_art::kAvatarCount; }

const UiTexture& Sprites::atlas() { return Atlas().texture(); }

const std::vector<std::string>& Sprites::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Sprite& s : Atlas().sprites()) n.push_back(s.name);
    return n;
  }();
  return names;
}

}  // namespace engine
