// TestAdControls: the settings the simulated networks share (internal to platform/ads;
// the public face is TestAdNetworks).
#pragma once

#include <optional>

#include "platform/ads/TestAdNetworks.h"

namespace engine {

struct TestAdControls {
  bool enabled = true;
  bool failLoads = false;
  bool autoFinish = true;
  double loadDelay = 0.5;
  double videoSeconds = 5.0;
  double interstitialSeconds = 2.0;
  std::optional<AdOutcome> next;

  static TestAdControls& Get();
  // The scripted end of the advert about to be shown, used up by the call.
  std::optional<AdOutcome> TakeNext() {
    auto n = next;
    next.reset();
    return n;
  }
};

}  // namespace engine
