/*
 * Keeps one ad component alive across scenes and drives three networks through it: banners with
 * interstitials, a partner's interstitials, and video placements. Start sets the networks up and
 * asks for the first ads; after that, showing an ad or finishing one is what triggers the next
 * request. Video results come back through the listener methods, which pay the reward through
 * RewardedVideo and reload both placements. Showing is never queued: where an interstitial is not
 * ready, the call requests one and returns.
 */
#include "game/ads/AdsManager.h"

#include <string>

#include "game/ads/RewardedVideo.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

engine::Ref<AdsManager> AdsManager::instance;

namespace {
// std::string and std::string_view do not join with +, so the log lines copy views into strings
// first.
std::string Str(std::string_view s) { return std::string(s); }
}  // namespace

void AdsManager::Awake() {
  // Each scene carries a copy so the game can start anywhere; only the first lives.
  if (instance && instance.Get() != this) {
    engine::Destroy(*this);
    return;
  }
  // Set before anything else can wake a second copy, which would then find this one and remove
  // itself. Comparing with `this` above keeps the holder from removing itself.
  instance = this;
  engine::DontDestroyOnLoad(entity());
}

void AdsManager::Start() {
  // The callback is empty because nothing waits for it: the banner and interstitial requests
  // follow at once.
  engine::AdNetworks::Banner().Initialize([] {});
  if (bShowBannerAtStart) RequestBanner();
  RequestInterstitial();
  engine::VideoAdsNetwork& video = engine::AdNetworks::Video();
  if (video.IsSupported()) {
    engine::Log::Info(Str(engine::PlatformName()) + " supported by " + Str(video.name()));
  }
  video.Initialize(VideoAdId, showTestAds, this);
  // The first rewarded load is timed by this delay, not by OnInitializationComplete, which only
  // logs. It is therefore attempted even if initialization has failed.
  Invoke("LoadRewardedAd", 2.0);
  engine::AdNetworks::Partner().CacheInterstitial(engine::PartnerInterstitialNetwork::kDefaultLocation);
}

void AdsManager::Fields(engine::FieldList& f) {
  f.Add("BannerAdId", BannerAdId);
  f.Add("InterstitialAdId", InterstitialAdId);
  f.Add("bHasBanner", bHasBanner);
  f.Add("bShowBannerAtStart", bShowBannerAtStart);
  f.Add("VideoAdId", VideoAdId);
  f.Add("showTestAds", showTestAds);
  f.Add("testBannerAdId", testBannerAdId);
  f.Add("testInterstitialAdId", testInterstitialAdId);
  f.Add("appId", appId);
  f.Add("testAppId", testAppId);
}

// ---------------------------------------------------------------- banner and interstitials

void AdsManager::ShowBanner() { RequestBanner(); }

void AdsManager::RequestBanner() {
  // This also makes ShowBanner and bShowBannerAtStart do nothing when the game is set up without a
  // banner.
  if (!bHasBanner) return;
  const std::string& unit = showTestAds ? testBannerAdId : BannerAdId;
  // A new request replaces the banner held: left up, the old strip could never be
  // taken down again (CloseBanner only reaches the newest).
  if (bannerView) bannerView->Destroy();
  bannerView =
      engine::AdNetworks::Banner().CreateBannerView(unit, engine::AdSize::Banner(), BannerAdPosition);
  bannerView->LoadAd(engine::AdRequest{});
}

void AdsManager::CloseBanner() {
  if (bannerView) bannerView->Destroy();
}

// Replaces the interstitial held with a new one and starts loading it. The handlers are attached
// before LoadAd, so a result that arrives at once is not missed.
void AdsManager::RequestInterstitial() {
  const std::string& unit = showTestAds ? testInterstitialAdId : InterstitialAdId;
  interstitial = engine::AdNetworks::Banner().CreateInterstitial(unit);
  // The network may outlive this component; handlers check it is still there.
  engine::Ref<AdsManager> self(this);
  interstitial->OnAdLoaded += [self] {
    if (self) self->HandleOnAdLoaded();
  };
  interstitial->OnAdFailedToLoad += [self](const engine::AdFailedToLoadEventArgs& args) {
    if (self) self->HandleOnAdFailedToLoad(args);
  };
  interstitial->OnAdOpening += [self] {
    if (self) self->HandleOnAdOpened();
  };
  interstitial->OnAdClosed += [self] {
    if (self) self->HandleOnAdClosed();
  };
  interstitial->LoadAd(engine::AdRequest{});
}

// Shows an interstitial only if it has finished loading. Otherwise this call shows nothing and
// starts a request, so a later call may find one ready.
void AdsManager::ShowInter() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    RequestInterstitial();
  }
}

void AdsManager::HandleOnAdLoaded() { engine::Log::Info("HandleAdLoaded event received"); }

// A failed load is not retried here; the next ShowInter finds nothing loaded and requests again.
void AdsManager::HandleOnAdFailedToLoad(const engine::AdFailedToLoadEventArgs& args) {
  engine::Log::Info("HandleFailedToReceiveAd event received with message: " + args.ToString());
}

void AdsManager::HandleOnAdOpened() { engine::Log::Info("HandleAdOpened event received"); }

void AdsManager::HandleOnAdClosed() {
  engine::Log::Info("HandleAdClosed event received");
  RequestInterstitial();  // so that one is loading for the next showing
}

// Works like ShowInter, but the partner network holds the ad itself, under a location name. That
// name must match the one cached in Start, or the first showing would find nothing.
void AdsManager::ShowPartnerInter() {
  engine::PartnerInterstitialNetwork& partner = engine::AdNetworks::Partner();
  constexpr std::string_view where = engine::PartnerInterstitialNetwork::kDefaultLocation;
  if (partner.HasInterstitial(where)) {
    partner.ShowInterstitial(where);
  } else {
    partner.CacheInterstitial(where);
  }
}

// ---------------------------------------------------------------- video placements

void AdsManager::LoadRewardedAd() { engine::AdNetworks::Video().Load(REWARDED_VIDEO_PLACEMENT, this); }
void AdsManager::LoadNonRewardedAd() { engine::AdNetworks::Video().Load(VIDEO_PLACEMENT, this); }
// Readiness is not checked before showing. The outcome arrives through the OnVideoAdsShow
// callbacks, because `this` is passed as the listener.
void AdsManager::ShowRewardedAd() { engine::AdNetworks::Video().Show(REWARDED_VIDEO_PLACEMENT, this); }
void AdsManager::ShowNonRewardedAd() { engine::AdNetworks::Video().Show(VIDEO_PLACEMENT, this); }

void AdsManager::OnInitializationComplete() { engine::Log::Info("Init Success"); }

void AdsManager::OnInitializationFailed(engine::VideoAdsInitializationError error, std::string_view message) {
  engine::Log::Info("Init Failed: [" + Str(engine::ToString(error)) + "]: " + Str(message));
}

void AdsManager::OnVideoAdsAdLoaded(std::string_view placementId) {
  engine::Log::Info("Load Success: " + Str(placementId));
}

// Only logged: the next load comes from a show callback or a direct call, so a failure does not
// start a loop of retries.
void AdsManager::OnVideoAdsFailedToLoad(std::string_view placementId, engine::VideoAdsLoadError error,
                                        std::string_view message) {
  engine::Log::Info("Load Failed: [" + Str(engine::ToString(error)) + ":" + Str(placementId) + "] " +
                    Str(message));
}

void AdsManager::OnVideoAdsShowFailure(std::string_view placementId, engine::VideoAdsShowError error,
                                       std::string_view message) {
  engine::Log::Info("OnVideoAdsShowFailure: [" + Str(engine::ToString(error)) + "]: " + Str(message));
  // No reward; the offer's own panel says there was no video.
  if (placementId == REWARDED_VIDEO_PLACEMENT && RewardedVideo::Instance)
    RewardedVideo::Instance->NoAdAvailable();
  // Both placements are loaded again, whichever one failed, so that the next offer has a chance of
  // a video.
  LoadNonRewardedAd();
  LoadRewardedAd();
}

void AdsManager::OnVideoAdsShowStart(std::string_view placementId) {
  engine::Log::Info("OnVideoAdsShowStart: " + Str(placementId));
}

void AdsManager::OnVideoAdsShowClick(std::string_view placementId) {
  engine::Log::Info("OnVideoAdsShowClick: " + Str(placementId));
}

// Ends a showing: settles the reward for the rewarded placement, then reloads both placements. The
// other placement pays nothing, and without a RewardedVideo instance the event is only logged
// before the reloads.
void AdsManager::OnVideoAdsShowComplete(std::string_view placementId,
                                        engine::VideoAdsShowCompletionState state) {
  engine::Log::Info("OnVideoAdsShowComplete: [" + Str(engine::ToString(state)) + "]: " + Str(placementId));
  if (placementId == REWARDED_VIDEO_PLACEMENT && RewardedVideo::Instance) {
    // Watched or skipped, the reward is paid; a skip also shows its panel.
    RewardedVideo::Instance->CheckReward();
    if (state == engine::VideoAdsShowCompletionState::Skipped) RewardedVideo::Instance->SkippedAd();
  }
  LoadNonRewardedAd();
  LoadRewardedAd();
}

// ---------------------------------------------------------------- delayed calls

void AdsManager::Invoke(std::string_view method, double seconds) {
  // Returns at once; the named operation runs later, in the coroutine.
  StartCoroutine(InvokeCo(method, seconds));
}

// The coroutine keeps only the view, not the characters, so the name must outlive the delay. A
// string literal, as Start passes, does.
engine::TimedSequence AdsManager::InvokeCo(std::string_view method, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Names are matched as text, so renaming a method means changing its string here and at the
  // caller. An unknown name is reported only once the delay has passed.
  if (method == "LoadRewardedAd") {
    LoadRewardedAd();
  } else if (method == "LoadNonRewardedAd") {
    LoadNonRewardedAd();
  } else {
    engine::Log::Warning("AdsManager: no operation named " + Str(method) + " to invoke");
  }
}
