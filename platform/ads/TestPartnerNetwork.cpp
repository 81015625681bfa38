/*
 * Caches and shows partner interstitials by location. A location waits in `caching_` during its
 * load, moves to `cached_` on success and leaves it when shown. No events are raised, so callers
 * ask HasInterstitial.
 */
#include "platform/ads/TestPartnerNetwork.h"

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestAdOverlay.h"

namespace engine {

void TestPartnerNetwork::CacheInterstitial(std::string_view location) {
  if (cached_.count(location) || caching_.count(location)) return;
  // Copied because the load ends later, when the caller's text may be gone.
  std::string where(location);
  caching_.insert(where);
  std::weak_ptr<bool> alive = alive_;
  AdCallbackQueue::Get().Post(TestAdControls::Get().loadDelay, [this, alive, where] {
    if (alive.expired()) return;
    // Erased on failure too, or the location could never be requested again.
    caching_.erase(where);
    const TestAdControls& c = TestAdControls::Get();
    if (c.enabled && !c.failLoads) cached_.insert(where);
  });
}

bool TestPartnerNetwork::HasInterstitial(std::string_view location) const {
  // Switching off hides cached adverts without dropping them.
  return TestAdControls::Get().enabled && cached_.count(location) > 0;
}

void TestPartnerNetwork::ShowInterstitial(std::string_view location) {
  auto it = cached_.find(location);
  if (it == cached_.end() || TestAdOverlay::Get().showing() || !TestAdControls::Get().enabled) return;
  // One cached advert gives one show; the location must be cached again afterwards.
  cached_.erase(it);
  const auto scripted = TestAdControls::Get().TakeNext();
  if (scripted == AdOutcome::Fail) return;
  ++shows_;
  TestAdShowRequest r;
  r.kind = TestAdKind::Partner;
  r.detail = std::string(location);
  r.length = TestAdControls::Get().interstitialSeconds;
  r.scripted = scripted;
  TestAdOverlay::Get().Begin(std::move(r));
}

}  // namespace engine
