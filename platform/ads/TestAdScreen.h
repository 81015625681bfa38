// TestAdScreen: what the test adverts look like. A full-screen canvas "TestAdvert" in
// the persistent scene, over everything, with the title "Test Advertisement", what is
// being shown, a countdown for videos, and the buttons CloseButton, SkipButton and
// ClickButton (scripts press "TestAdvert/SkipButton"). Banners are strips "TestBanner"
// at their position.
#pragma once

#include <string>

#include "platform/ads/BannerTypes.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/core/Ref.h"

namespace engine {

class Entity;

class TestAdScreen {
 public:
  static void Open(TestAdKind kind, const std::string& detail);
  // Video countdown and which buttons show.
  static void Refresh(double secondsLeft, bool watched);
  static void Close();
  static Entity* current();

  // A banner strip; the caller destroys it when the banner goes.
  static Ref<Entity> CreateBannerStrip(const std::string& adUnitId, AdSize size, AdPosition position);
  static void DestroyBannerStrip(Ref<Entity>& strip);
};

}  // namespace engine
