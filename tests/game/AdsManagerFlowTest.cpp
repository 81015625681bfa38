// The advert manager on the simulated networks, through whole advert cycles.
#include "AdsGameFixture.h"
#include "game/ads/AdsManagerSettings.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/TestVideoAdsNetwork.h"

using engine::Log;
using engine::TestAdNetworks;

struct AdsManagerFlow : AdsGameFixture {
  void SetUp() override {
    AdsGameFixture::SetUp();
    TestAdNetworks::SetLoadDelay(0.2);
  }
  // Runs one frame after loading so the manager can start its requests. A test that changes how
  // the networks behave must do so before calling this.
  AdsManager& Start() {
    Load(1, [](engine::Scene& s) { AddManager(s); });
    Frames(1);
    return *AdsManager::instance;
  }
};

TEST_F(AdsManagerFlow, AnInterstitialCyclesThroughLoadShowCloseAndAFreshRequest) {
  AdsManager& m = Start();
  // Both the interstitial and the video network must be ready before the show, so that nothing
  // still starting up mixes with the cycle under test.
  EXPECT_TRUE(Until([] { return Log::Contains("HandleAdLoaded event received"); }));
  EXPECT_TRUE(Until([] { return Log::Contains("Init Success"); }));
  auto first = m.interstitial;
  m.ShowInter();
  EXPECT_EQ(TestAdNetworks::showingKind(), engine::TestAdKind::Interstitial);
  // A level reload behind the advert leaves it up, and the new scene runs at the
  // time scale the game asked for.
  Load(2, [](engine::Scene& s) { AddManager(s); });
  Frames(1);
  EXPECT_TRUE(TestAdNetworks::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Scene 2 adds a manager of its own, yet the first one stays the instance, so `m` remains the
  // one to check.
  EXPECT_EQ(AdsManager::instance.Get(), &m);
  ASSERT_TRUE(Until([] { return Log::Contains("HandleAdClosed event received"); }));
  EXPECT_TRUE(Log::Contains("HandleAdOpened event received"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_NE(m.interstitial, first) << "a fresh interstitial is requested after a close";
  // The first load is already in the log, so only a count of two proves that the new interstitial
  // loaded too.
  EXPECT_TRUE(Until([] { return Log::CountOf("HandleAdLoaded event received") >= 2; }));
}

TEST_F(AdsManagerFlow, TheBannerAppearsAtStartAndCloses) {
  AdsManager& m = Start();
  // Only one frame has run, less than the load delay, so the banner can't be up yet.
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 0);
  Seconds(0.3);
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 1);
  m.CloseBanner();
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 0);
}

TEST_F(AdsManagerFlow, ASecondBannerRequestReplacesTheFirstSoCloseTakesItDown) {
  AdsManager& m = Start();
  Seconds(0.3);
  m.ShowBanner();  // e.g. the menu asking again after coming home from a level
  Seconds(0.3);
  // One banner, not two, shows that the second request took the first down. The zero after
  // CloseBanner then shows that none was left without an owner.
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 1);
  m.CloseBanner();
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 0);
}

// The failed show is what sets off the load of this placement, so the test waits for that load and
// then asks again.
TEST_F(AdsManagerFlow, TheNonRewardedVideoFirstFailsUnloadedThenPlaysAfterTheReload) {
  AdsManager& m = Start();
  Seconds(3);
  m.ShowNonRewardedAd();
  Frames(1);
  EXPECT_TRUE(Log::Contains("OnVideoAdsShowFailure: [NotReady]: Placement video is not ready"));
  ASSERT_TRUE(Until([] { return Log::Contains("Load Success: video"); }));
  m.ShowNonRewardedAd();
  Frames(1);
  EXPECT_TRUE(Log::Contains("OnVideoAdsShowStart: video"));
  ASSERT_TRUE(Until([] { return Log::Contains("OnVideoAdsShowComplete: [Completed]: video"); }));
}

TEST_F(AdsManagerFlow, WithAdvertsTurnedOffNothingShowsAndPlayGoesOn) {
  // Turned off before Start so that the requests made at startup are refused too.
  TestAdNetworks::SetEnabled(false);
  AdsManager& m = Start();
  Seconds(3);
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 0);
  EXPECT_TRUE(
      Log::Contains("HandleFailedToReceiveAd event received with message: No fill: adverts are turned off"));
  EXPECT_TRUE(Log::Contains("Load Failed: [NoFill:rewardedVideo] Adverts are turned off"));
  m.ShowInter();
  m.ShowRewardedAd();
  m.ShowPartnerInter();
  Frames(1);
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  // A show that never opens must not leave the game paused.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Uses CreateAdsManager instead of the fixture's AddManager, which would set showTestAds itself
// and prove nothing about the settings file. The settings have to be current before the scene is
// built.
TEST_F(AdsManagerFlow, TheShippedSettingsStartTheNetworksInTestMode) {
  const auto r = engine::LoadAdsSettings(std::string(PROWL_SOURCE_DIR) + "/data/settings.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  engine::SetCurrentAdsSettings(r.settings);
  Load(1, [](engine::Scene& s) { CreateAdsManager(s); });
  Frames(1);
  EXPECT_TRUE(AdsManager::instance->showTestAds);
  EXPECT_TRUE(TestAdNetworks::video().testMode());
  EXPECT_EQ(TestAdNetworks::video().gameId(), r.settings.videoGameId);
  // The current settings are global and the fixture's Fresh doesn't touch them, so the defaults
  // are put back here for later tests.
  engine::SetCurrentAdsSettings(engine::AdsSettings{});
}
