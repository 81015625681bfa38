#include "platform/ui/Sprites.h"

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/IconArt.h"
#include "platform/ui/PictureAtlas.h"

namespace engine {

namespace {
const PictureAtlas& Atlas() {
  static const PictureAtlas atlas;
  return atlas;
}
}  // namespace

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
