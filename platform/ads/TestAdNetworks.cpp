/*
 * Puts one static face over state kept elsewhere: settings live in TestAdControls, the advert on
 * screen in TestAdOverlay, and the banners in the banner network. Most setters only store a value
 * for later loads and shows to read. SetEnabled also acts at once on what is on screen. Configure
 * and Reset work through the same state.
 */
#include "platform/ads/TestAdNetworks.h"

#include <algorithm>

#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/TestAdControls.h"
#include "platform/ads/TestAdOverlay.h"
#include "platform/ads/TestBannerNetwork.h"
#include "platform/core/EngineContext.h"

namespace engine {

TestAdControls& TestAdControls::Get() { return EngineContext::Current().Get<TestAdControls>(); }

// `out` is written only when the word is known; on false it keeps its old value.
bool ParseAdOutcome(std::string_view text, AdOutcome& out) {
  if (text == "complete") {
    out = AdOutcome::Complete;
  } else if (text == "skip") {
    out = AdOutcome::Skip;
  } else if (text == "fail") {
    out = AdOutcome::Fail;
  } else {
    return false;
  }
  return true;
}

std::string_view AdOutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Complete:
      return "complete";
    case AdOutcome::Skip:
      return "skip";
    case AdOutcome::Fail:
      return "fail";
  }
  return "complete";
}

void TestAdNetworks::SetNextOutcome(AdOutcome outcome) { TestAdControls::Get().next = outcome; }
std::optional<AdOutcome> TestAdNetworks::nextOutcome() { return TestAdControls::Get().next; }

// The flag must be stored first, because RefreshBanners reads it to decide which strips exist, and
// an end callback run by Finish already sees the networks off. Banners keep their loaded state
// while off, so switching on again brings their strips back without a new load.
void TestAdNetworks::SetEnabled(bool enabled) {
  TestAdControls::Get().enabled = enabled;
  if (!enabled) TestAdOverlay::Get().Finish(AdOutcome::Skip);
  banner().RefreshBanners();
}
bool TestAdNetworks::enabled() { return TestAdControls::Get().enabled; }

void TestAdNetworks::SetAutoFinish(bool on) { TestAdControls::Get().autoFinish = on; }
bool TestAdNetworks::autoFinish() { return TestAdControls::Get().autoFinish; }

// Negative delays become 0, so -1 means the load ends without added waiting. A load already posted
// keeps the delay it was posted with.
void TestAdNetworks::SetLoadDelay(double seconds) {
  TestAdControls::Get().loadDelay = std::max(0.0, seconds);
}
double TestAdNetworks::loadDelay() { return TestAdControls::Get().loadDelay; }
void TestAdNetworks::SetFailLoads(bool fail) { TestAdControls::Get().failLoads = fail; }
void TestAdNetworks::SetVideoSeconds(double seconds) {
  TestAdControls::Get().videoSeconds = std::max(0.0, seconds);
}
void TestAdNetworks::SetInterstitialSeconds(double seconds) {
  TestAdControls::Get().interstitialSeconds = std::max(0.0, seconds);
}

bool TestAdNetworks::IsShowing() { return TestAdOverlay::Get().showing(); }
TestAdKind TestAdNetworks::showingKind() { return TestAdOverlay::Get().kind(); }
bool TestAdNetworks::FinishShowing(AdOutcome outcome) { return TestAdOverlay::Get().Finish(outcome); }
bool TestAdNetworks::ClickShowing() { return TestAdOverlay::Get().Click(); }

int TestAdNetworks::visibleBannerCount() { return banner().visibleBannerCount(); }

void TestAdNetworks::Configure(const AdsSettings& settings) {
  SetLoadDelay(settings.testLoadDelay);
  SetVideoSeconds(settings.testVideoSeconds);
  SetInterstitialSeconds(settings.testInterstitialSeconds);
  // Last, since it is the one call here that touches the screen. The load-failure, auto-finish and
  // scripted-outcome controls are not part of the settings and stay as they are.
  SetEnabled(settings.enabled);
}

void TestAdNetworks::Reset() {
  // The advert goes first and without its end callback, so no network hears of an end while it is
  // being reset.
  TestAdOverlay::Get().Reset();
  AdNetworks::Reset();
  // Assigning a whole new value also drops an unused scripted outcome, and covers fields added
  // later as long as they have defaults.
  TestAdControls::Get() = TestAdControls{};
}

}  // namespace engine
