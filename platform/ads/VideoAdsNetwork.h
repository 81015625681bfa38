// VideoAdsNetwork: the rewarded-video network. Placements are loaded and shown by name;
// a shown placement is used up and must be loaded again before its next show.
#pragma once

#include <string_view>

#include "platform/ads/VideoAdsListeners.h"

namespace engine {

class VideoAdsNetwork {
 public:
  virtual ~VideoAdsNetwork() = default;
  // The network's own name, for the start-up log line.
  virtual std::string_view name() const = 0;
  virtual bool IsSupported() const = 0;
  virtual bool isInitialized() const = 0;
  virtual void Initialize(std::string_view gameId, bool testMode,
                          VideoAdsInitializationListener* listener) = 0;
  virtual void Load(std::string_view placementId, VideoAdsLoadListener* listener) = 0;
  virtual void Show(std::string_view placementId, VideoAdsShowListener* listener) = 0;
};

}  // namespace engine
