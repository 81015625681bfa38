// TestPartnerNetwork: the simulated partner interstitial network. A cache request
// completes after the test delay (unless loads fail); a show uses the cached advert.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/ads/PartnerInterstitialNetwork.h"

namespace engine {

class TestPartnerNetwork : public PartnerInterstitialNetwork {
 public:
  void CacheInterstitial(std::string_view location) override;
  bool HasInterstitial(std::string_view location) const override;
  void ShowInterstitial(std::string_view location) override;

  int showCount() const { return shows_; }

 private:
  std::set<std::string, std::less<>> cached_;
  std::set<std::string, std::less<>> caching_;
  int shows_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
