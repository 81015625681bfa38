// BotEyes: reads the screen for the autoplayer. It finds the display's widgets by the
// names a scene gives them, the lion by its tag and the mini-map's markers, and fills a
// BotView. Lookups are cached per scene and refreshed now and then, so widgets built
// after the scene started are found too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/autoplay/BotView.h"

namespace engine {
class Scene;
}

namespace autoplay {

class BotEyes {
 public:
  void Look(BotView& out);

 private:
  engine::Entity* Shown(const char* name);  // the named entity active on screen, or null
  SeenButton Button(const char* name);
  SeenButton Button(const char* name, const char* alternative);
  std::string TextOf(const char* name);
  float FillOf(engine::Entity* root, const char* name, float fallback);
  void SeeMarkers(BotView& out);
  void Refresh();

  engine::Ref<engine::Entity> sceneMark_;  // the first root of the scene the cache is for
  std::map<std::string, std::vector<engine::Ref<engine::Entity>>, std::less<>> byName_;
  engine::Ref<engine::Entity> lion_;
  int framesSinceRefresh_ = 0;
};

}  // namespace autoplay
