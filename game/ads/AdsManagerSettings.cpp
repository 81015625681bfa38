/*
 * Adds a manager component to a new entity and then copies the settings over it; the overload
 * without settings passes in the app's current ones.
 */
#include "game/ads/AdsManagerSettings.h"

#include "platform/core/Scene.h"

// Overwrites all eleven fields on every call, so earlier values are lost; the live adverts and the
// static instance stay untouched.
void ApplyAdsSettings(AdsManager& m, const engine::AdsSettings& s) {
  m.showTestAds = s.testMode;
  m.appId = s.appId;
  m.testAppId = s.testAppId;
  m.BannerAdId = s.bannerId;
  m.InterstitialAdId = s.interstitialId;
  m.testBannerAdId = s.testBannerId;
  m.testInterstitialAdId = s.testInterstitialId;
  m.VideoAdId = s.videoGameId;
  m.bHasBanner = s.hasBanner;
  m.bShowBannerAtStart = s.showBannerAtStart;
  m.BannerAdPosition = s.bannerPosition;
}

AdsManager& CreateAdsManager(engine::Scene& scene, const engine::AdsSettings& settings) {
  engine::Entity& e = scene.CreateEntity("AdsManager");
  AdsManager& m = e.AddComponent<AdsManager>();
  ApplyAdsSettings(m, settings);
  return m;
}

AdsManager& CreateAdsManager(engine::Scene& scene) {
  return CreateAdsManager(scene, engine::CurrentAdsSettings());
}
