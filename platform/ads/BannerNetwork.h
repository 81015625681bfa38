// BannerNetwork: the banner and interstitial advert network.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/BannerTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace engine {

class BannerNetwork {
 public:
  virtual ~BannerNetwork() = default;
  // `onComplete` runs later, on the main thread.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace engine
