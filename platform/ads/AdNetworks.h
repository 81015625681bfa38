// AdNetworks: the three advert networks the game talks to. On this desktop build they
// are the simulated test networks (TestAdNetworks.h); tests may install their own.
#pragma once

#include <memory>

#include "platform/ads/BannerNetwork.h"
#include "platform/ads/PartnerInterstitialNetwork.h"
#include "platform/ads/VideoAdsNetwork.h"

namespace engine {

class AdNetworks {
 public:
  static BannerNetwork& Banner();
  static VideoAdsNetwork& Video();
  static PartnerInterstitialNetwork& Partner();

  // Replaces a network; null puts the test network back.
  static void InstallBanner(std::unique_ptr<BannerNetwork> network);
  static void InstallVideo(std::unique_ptr<VideoAdsNetwork> network);
  static void InstallPartner(std::unique_ptr<PartnerInterstitialNetwork> network);
  // All three back to fresh test networks (tests).
  static void Reset();
};

// The name of the platform the game runs on ("Linux", "Windows", ...).
const char* PlatformName();

}  // namespace engine
