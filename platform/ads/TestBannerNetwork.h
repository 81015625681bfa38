// TestBannerNetwork: the simulated banner and interstitial network. It keeps every
// banner that was created and not destroyed, as a real network keeps its views.
#pragma once

#include <memory>
#include <vector>

#include "platform/ads/BannerNetwork.h"
#include "platform/ads/TestBannerView.h"

namespace engine {

class TestBannerNetwork : public BannerNetwork {
 public:
  ~TestBannerNetwork() override;
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

  bool initialized() const { return initialized_; }
  int visibleBannerCount() const;
  // Shows or hides banners after the networks were switched on or off.
  void RefreshBanners();

 private:
  std::vector<std::shared_ptr<TestBannerView>> banners_;
  bool initialized_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for callbacks that outlive us
};

}  // namespace engine
