// TestVideoAdsNetwork: the simulated rewarded-video network. Initialisation and loads
// finish after the test delay; a placement shown is used up; a show without a load
// fails as not ready. The test video runs for its length with a countdown and can be
// skipped; a scripted Fail makes the show fail.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/ads/VideoAdsNetwork.h"

namespace engine {

class TestVideoAdsNetwork : public VideoAdsNetwork {
 public:
  std::string_view name() const override { return "Test Video Ads"; }
  bool IsSupported() const override { return true; }
  bool isInitialized() const override { return initialized_; }
  void Initialize(std::string_view gameId, bool testMode, VideoAdsInitializationListener* listener) override;
  void Load(std::string_view placementId, VideoAdsLoadListener* listener) override;
  void Show(std::string_view placementId, VideoAdsShowListener* listener) override;

  // What it was initialised with, and which placements are ready.
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  bool IsReady(std::string_view placementId) const;

 private:
  void ScheduleLoad(std::string placement, VideoAdsLoadListener* listener);
  void FinishLoad(const std::string& placement, VideoAdsLoadListener& listener);

  std::string gameId_;
  bool testMode_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  std::set<std::string, std::less<>> ready_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
