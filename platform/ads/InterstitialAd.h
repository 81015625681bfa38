// InterstitialAd: one full-screen advert of the banner network, for one ad unit.
// Subscribe to its events, load it, and show it once it reports loaded. A shown
// interstitial is used up: it reports not loaded from then on.
#pragma once

#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/BannerTypes.h"

namespace engine {

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  AdEvent<> OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing unless loaded.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual const std::string& adUnitId() const = 0;
};

}  // namespace engine
