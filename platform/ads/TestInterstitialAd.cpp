/*
 * Takes an interstitial from load to a single show and its close. LoadAd posts LoadFinished, which
 * marks it loaded or reports why not; Show uses that up and hands a request to TestAdOverlay.
 * Events are raised from queued callbacks, not from inside LoadAd or Show.
 */
#include "platform/ads/TestInterstitialAd.h"

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestAdOverlay.h"

namespace engine {

void TestInterstitialAd::LoadAd(const AdRequest&) {
  if (destroyed_ || loading_) return;
  loading_ = true;
  // A load in flight keeps its advert alive, as a real network would.
  auto self = shared_from_this();
  AdCallbackQueue::Get().Post(TestAdControls::Get().loadDelay, [self] { self->LoadFinished(); });
}

void TestInterstitialAd::LoadFinished() {
  loading_ = false;
  if (destroyed_) return;
  const TestAdControls& c = TestAdControls::Get();
  AdFailedToLoadEventArgs failure;
  // The first match wins: with adverts off and failLoads set, the message says they are turned
  // off.
  if (adUnitId_.empty()) {
    failure = {1, "Invalid request: no ad unit id"};
  } else if (!c.enabled) {
    failure = {3, "No fill: adverts are turned off"};
  } else if (c.failLoads) {
    failure = {3, "No fill"};
  } else {
    // Set before the event, so a handler can call Show straight away.
    loaded_ = true;
    OnAdLoaded.Raise();
    return;
  }
  OnAdFailedToLoad.Raise(failure);
}

void TestInterstitialAd::Show() {
  // A refused show keeps both the loaded advert and the scripted outcome for a later try.
  if (!IsLoaded() || TestAdOverlay::Get().showing() || !TestAdControls::Get().enabled) return;
  loaded_ = false;  // an interstitial shows once
  const auto scripted = TestAdControls::Get().TakeNext();
  if (scripted == AdOutcome::Fail) return;  // it never opens
  auto self = shared_from_this();
  TestAdShowRequest r;
  r.kind = TestAdKind::Interstitial;
  r.detail = adUnitId_;
  r.length = TestAdControls::Get().interstitialSeconds;
  r.scripted = scripted;
  // Closing and skipping both raise closed, so the outcome is ignored. The captured pointer keeps
  // this object alive until then.
  r.onEnd = [self](AdOutcome) { AdCallbackQueue::Get().Post(0.0, [self] { self->OnAdClosed.Raise(); }); };
  TestAdOverlay::Get().Begin(std::move(r));
  AdCallbackQueue::Get().Post(0.0, [self] { self->OnAdOpening.Raise(); });
}

// A load still pending then ends without an event. An advert already on screen stays up and still
// raises closed.
void TestInterstitialAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

}  // namespace engine
