// TestInterstitialAd: a simulated interstitial. Loads after the test delay (or fails);
// a show puts the full-screen test advert up, raises opening, and closed once the
// player (or script) closes it.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"

namespace engine {

class TestInterstitialAd : public InterstitialAd, public std::enable_shared_from_this<TestInterstitialAd> {
 public:
  explicit TestInterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override;
  void Destroy() override;
  const std::string& adUnitId() const override { return adUnitId_; }

 private:
  void LoadFinished();

  std::string adUnitId_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
