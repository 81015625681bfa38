// What the rewarded-video network calls back. Calls come on the main thread, from the
// advert pump, never inside the call that asked. A listener that is also an engine
// Object (a component) is not called once it has been destroyed.
#pragma once

#include <string_view>

#include "platform/ads/VideoAdsTypes.h"

namespace engine {

class VideoAdsInitializationListener {
 public:
  virtual ~VideoAdsInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoAdsInitializationError error, std::string_view message) = 0;
};

class VideoAdsLoadListener {
 public:
  virtual ~VideoAdsLoadListener() = default;
  virtual void OnVideoAdsAdLoaded(std::string_view placementId) = 0;
  virtual void OnVideoAdsFailedToLoad(std::string_view placementId, VideoAdsLoadError error,
                                      std::string_view message) = 0;
};

class VideoAdsShowListener {
 public:
  virtual ~VideoAdsShowListener() = default;
  virtual void OnVideoAdsShowFailure(std::string_view placementId, VideoAdsShowError error,
                                     std::string_view message) = 0;
  virtual void OnVideoAdsShowStart(std::string_view placementId) = 0;
  virtual void OnVideoAdsShowClick(std::string_view placementId) = 0;
  virtual void OnVideoAdsShowComplete(std::string_view placementId, VideoAdsShowCompletionState state) = 0;
};

}  // namespace engine
