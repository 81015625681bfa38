/*
 * Keeps two sets of networks in the current engine context: test networks that are present from
 * the start, and installed ones that take precedence while set. The TestAdNetworks accessors reach
 * the test set even when an installed network hides it.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/ads/TestBannerNetwork.h"
#include "platform/ads/TestPartnerNetwork.h"
#include "platform/ads/TestVideoAdsNetwork.h"
#include "platform/core/EngineContext.h"

namespace engine {

namespace {
// The test slots must stay filled, because the getters dereference them without a check whenever
// the matching installed slot is empty.
struct NetworkSlots {
  std::unique_ptr<TestBannerNetwork> testBanner = std::make_unique<TestBannerNetwork>();
  std::unique_ptr<TestVideoAdsNetwork> testVideo = std::make_unique<TestVideoAdsNetwork>();
  std::unique_ptr<TestPartnerNetwork> testPartner = std::make_unique<TestPartnerNetwork>();
  std::unique_ptr<BannerNetwork> banner;
  std::unique_ptr<VideoAdsNetwork> video;
  std::unique_ptr<PartnerInterstitialNetwork> partner;
};
NetworkSlots& N() { return EngineContext::Current().Get<NetworkSlots>(); }
}  // namespace

BannerNetwork& AdNetworks::Banner() { return N().banner ? *N().banner : *N().testBanner; }
VideoAdsNetwork& AdNetworks::Video() { return N().video ? *N().video : *N().testVideo; }
PartnerInterstitialNetwork& AdNetworks::Partner() { return N().partner ? *N().partner : *N().testPartner; }

// Installing destroys the network installed before it, so a reference taken earlier from Banner()
// must not be kept across this call.
void AdNetworks::InstallBanner(std::unique_ptr<BannerNetwork> network) { N().banner = std::move(network); }
void AdNetworks::InstallVideo(std::unique_ptr<VideoAdsNetwork> network) { N().video = std::move(network); }
void AdNetworks::InstallPartner(std::unique_ptr<PartnerInterstitialNetwork> network) {
  N().partner = std::move(network);
}

void AdNetworks::Reset() {
  // Waiting callbacks go first, so none posted by the old networks runs after those are destroyed
  // below.
  AdCallbackQueue::Get().Clear();
  NetworkSlots& n = N();
  n.banner.reset();
  n.video.reset();
  n.partner.reset();
  n.testBanner = std::make_unique<TestBannerNetwork>();
  n.testVideo = std::make_unique<TestVideoAdsNetwork>();
  n.testPartner = std::make_unique<TestPartnerNetwork>();
}

TestBannerNetwork& TestAdNetworks::banner() { return *N().testBanner; }
TestVideoAdsNetwork& TestAdNetworks::video() { return *N().testVideo; }
TestPartnerNetwork& TestAdNetworks::partner() { return *N().testPartner; }

// Android is tested before Linux because its compilers define __linux__ as well.
const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Desktop";
#endif
}

}  // namespace engine
