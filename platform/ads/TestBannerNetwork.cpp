/*
 * Creates the simulated banners and interstitials and finishes initialisation after the load
 * delay. Banners are shared between the caller and a list here, which keeps them up when the
 * caller lets go and lets them be counted and refreshed together. Interstitials are not kept.
 */
#include "platform/ads/TestBannerNetwork.h"

#include <algorithm>

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestInterstitialAd.h"

namespace engine {

TestBannerNetwork::~TestBannerNetwork() {
  // Callers may still hold these banners; destroying them takes their strips down and turns later
  // loads into no-ops.
  for (auto& b : banners_) b->Destroy();
}

void TestBannerNetwork::Initialize(std::function<void()> onComplete) {
  std::weak_ptr<bool> alive = alive_;
  AdCallbackQueue::Get().Post(TestAdControls::Get().loadDelay, [this, alive, cb = std::move(onComplete)] {
    // The token dies with the network, so this must come before any use of `this`. The capture is
    // weak because a shared one would keep the token alive and the test would never trip.
    if (alive.expired()) return;
    initialized_ = true;
    if (cb) cb();
  });
}

std::shared_ptr<BannerView> TestBannerNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                AdPosition position) {
  // Forget banners destroyed since the last request.
  banners_.erase(
      std::remove_if(banners_.begin(), banners_.end(), [](const auto& b) { return b->isDestroyed(); }),
      banners_.end());
  auto banner = std::make_shared<TestBannerView>(adUnitId, size, position);
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> TestBannerNetwork::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<TestInterstitialAd>(adUnitId);
}

// Destroyed banners can linger in the list until the next CreateBannerView, but they report not
// showing and are not counted.
int TestBannerNetwork::visibleBannerCount() const {
  return static_cast<int>(
      std::count_if(banners_.begin(), banners_.end(), [](const auto& b) { return b->isShowing(); }));
}

void TestBannerNetwork::RefreshBanners() {
  for (auto& b : banners_) b->Refresh();
}

}  // namespace engine
