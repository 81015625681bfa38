// PartnerInterstitialNetwork: a second source of full-screen interstitials, cached and
// shown by location.
#pragma once

#include <string_view>

namespace engine {

class PartnerInterstitialNetwork {
 public:
  static constexpr std::string_view kDefaultLocation = "Default";

  virtual ~PartnerInterstitialNetwork() = default;
  virtual void CacheInterstitial(std::string_view location) = 0;
  virtual bool HasInterstitial(std::string_view location) const = 0;
  // Does nothing unless one is cached there.
  virtual void ShowInterstitial(std::string_view location) = 0;
};

}  // namespace engine
