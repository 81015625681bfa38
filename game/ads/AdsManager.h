// AdsManager: the one advert manager, kept alive across scene loads. It fronts the
// banner and interstitial network, the rewarded-video network (placements "video" and
// "rewardedVideo") and the partner interstitial network, and hands the end of a
// rewarded video to RewardedVideo. Every scene holds a copy so that the game can start
// in any of them; a copy that finds a live manager removes itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/BannerNetwork.h"
#include "platform/ads/VideoAdsListeners.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdsManager : public engine::Component,
                   public engine::VideoAdsInitializationListener,
                   public engine::VideoAdsLoadListener,
                   public engine::VideoAdsShowListener {
 public:
  static constexpr std::string_view VIDEO_PLACEMENT = "video";
  static constexpr std::string_view REWARDED_VIDEO_PLACEMENT = "rewardedVideo";
  // The video network's banner placement, set up on the network's side with the two
  // above; the game's banners come from the banner network, so no call names it.
  static constexpr std::string_view BANNER_PLACEMENT = "Banner_Android";

  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::string BannerAdId;
  std::string InterstitialAdId;
  std::shared_ptr<engine::BannerView> bannerView;
  engine::AdPosition BannerAdPosition = engine::AdPosition::Bottom;
  bool bHasBanner = true;
  bool bShowBannerAtStart = false;
  std::string VideoAdId;
  static engine::Ref<AdsManager> instance;
  bool showTestAds = true;
  std::string testBannerAdId, testInterstitialAdId;
  // Held for the network's configuration; no call passes them on.
  std::string appId, testAppId;

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldList& f) override;

  void ShowBanner();
  void CloseBanner();
  void ShowInter();
  void ShowNonRewardedAd();
  void ShowRewardedAd();
  void ShowPartnerInter();
  void LoadRewardedAd();
  void LoadNonRewardedAd();

  // Interstitial events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const engine::AdFailedToLoadEventArgs& args);
  void HandleOnAdOpened();
  void HandleOnAdClosed();

  // Rewarded-video network listener, in slot order.
  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::VideoAdsInitializationError error, std::string_view message) override;
  void OnVideoAdsAdLoaded(std::string_view placementId) override;
  void OnVideoAdsFailedToLoad(std::string_view placementId, engine::VideoAdsLoadError error,
                              std::string_view message) override;
  void OnVideoAdsShowFailure(std::string_view placementId, engine::VideoAdsShowError error,
                             std::string_view message) override;
  void OnVideoAdsShowStart(std::string_view placementId) override;
  void OnVideoAdsShowClick(std::string_view placementId) override;
  void OnVideoAdsShowComplete(std::string_view placementId,
                              engine::VideoAdsShowCompletionState state) override;

 private:
  void RequestBanner();
  void RequestInterstitial();
  // Runs one of this component's operations, named, after `seconds` of game time.
  void Invoke(std::string_view method, double seconds);
  engine::TimedSequence InvokeCo(std::string_view method, double seconds);
};
