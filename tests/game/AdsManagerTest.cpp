/*
 * Drives an AdsManager against fake banner, video and partner networks and checks what it asks of
 * them, what it logs and when it pays a reward. A test builds a scene holding the manager and runs
 * a frame so that its start-up requests go out, then calls the manager or raises an event on a
 * fake ad. The fakes record units, loads, shows and destroyed banners, and the expectations read
 * those records. Start-up leaves its own entries there, so index 0 is the start's request and
 * later calls add to it.
 */
#include <ostream>
#include <string>
#include <vector>

#include "AdsFakeNetworks.h"
#include "AdsGameFixture.h"
#include "game/ads/AdsManagerSettings.h"
#include "platform/ads/AdsSettings.h"

using ads_test::FakeAdNetworks;
using engine::Log;
using engine::VideoAdsShowCompletionState;

// The fakes are a member of the fixture, so each test begins with empty records.
struct AdsManagerTest : AdsGameFixture {
  FakeAdNetworks fakes;
  void SetUp() override {
    AdsGameFixture::SetUp();
    // The fakes have to be in place before a test loads a scene, since the manager starts to use
    // the networks in its first frame.
    fakes.Install();
  }
  // Loads scene 1 with a manager in it and runs one frame, which is when the start-up requests go
  // out. The result is read from the singleton, so it is the surviving manager and not necessarily
  // the one just added.
  AdsManager* StartManager(bool testAds = true) {
    Load(1, [testAds](engine::Scene& s) { AddManager(s, testAds); });
    Frames(1);
    return AdsManager::instance.Get();
  }
  // Panels begin switched off, so finding one active later proves that the code under test opened
  // it.
  engine::Entity& AddPanel(engine::Scene& s, const char* name) {
    engine::Entity& e = s.CreateEntity(name);
    e.SetActive(false);
    return e;
  }
};

// One mode with the units it must request. The stream operator gives a failing case a readable
// name in the test output.
struct UnitCase {
  bool testAds;
  const char* banner;
  const char* interstitial;
  friend std::ostream& operator<<(std::ostream& o, const UnitCase& c) {
    return o << (c.testAds ? "test" : "production");
  }
};

class AdsManagerUnits : public AdsManagerTest, public ::testing::WithParamInterface<UnitCase> {};

// Runs once for each mode. The ad units must match the mode, and the video network must get the
// same flag as its test mode.
TEST_P(AdsManagerUnits, StartRequestsWithTheUnitsOfItsModeAndInitialisesVideoInIt) {
  const UnitCase& c = GetParam();
  StartManager(c.testAds);
  ASSERT_TRUE(AdsManager::instance);
  EXPECT_EQ(fakes.banner->initializations, 1);
  ASSERT_EQ(fakes.banner->banners.size(), 1u);
  EXPECT_EQ(fakes.banner->banners[0]->unit, c.banner);
  EXPECT_EQ(fakes.banner->banners[0]->size.width, engine::AdSize::Banner().width);
  EXPECT_EQ(fakes.banner->banners[0]->size.height, engine::AdSize::Banner().height);
  EXPECT_EQ(fakes.banner->banners[0]->pos, engine::AdPosition::Top);
  EXPECT_EQ(fakes.banner->banners[0]->loads, 1);
  ASSERT_EQ(fakes.banner->interstitials.size(), 1u);
  EXPECT_EQ(fakes.banner->interstitials[0]->unit, c.interstitial);
  EXPECT_EQ(fakes.banner->interstitials[0]->loads, 1);
  EXPECT_EQ(fakes.video->gameId, "game-1");
  EXPECT_EQ(fakes.video->testMode, c.testAds);
  // The manager is its own listener, so the result of the video start-up comes back to its
  // OnInitialization methods.
  EXPECT_EQ(fakes.video->initListener, AdsManager::instance.Get());
  EXPECT_TRUE(Log::Contains(std::string(engine::PlatformName()) + " supported by Fake Video"));
  EXPECT_EQ(fakes.partner->caches, 1);
  EXPECT_EQ(fakes.partner->lastLocation, engine::PartnerInterstitialNetwork::kDefaultLocation);
  // The rewarded placement loads 2 s after start; "video" waits for the first show.
  EXPECT_TRUE(fakes.video->loads.empty());
  // The two checks bracket the delay: nothing at 1.9 s, one load by 2.1 s. The further 5 s show
  // that the load is made once and not repeated.
  Seconds(1.9);
  EXPECT_TRUE(fakes.video->loads.empty());
  Seconds(0.2);
  EXPECT_EQ(fakes.video->loads, std::vector<std::string>{"rewardedVideo"});
  Seconds(5);
  EXPECT_EQ(fakes.video->loads, std::vector<std::string>{"rewardedVideo"});
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsManagerUnits,
                         ::testing::Values(UnitCase{true, "test-banner", "test-interstitial"},
                                           UnitCase{false, "prod-banner", "prod-interstitial"}));

// Entry 0 of both lists comes from the start, so entry 1 is the request made by the call under
// test.
TEST_F(AdsManagerTest, EveryLaterBannerAndInterstitialRequestUsesTheTestUnits) {
  AdsManager* m = StartManager(true);
  m->ShowBanner();
  m->ShowInter();
  ASSERT_EQ(fakes.banner->banners.size(), 2u);
  ASSERT_EQ(fakes.banner->interstitials.size(), 2u);
  EXPECT_EQ(fakes.banner->banners[1]->unit, "test-banner");
  EXPECT_EQ(fakes.banner->interstitials[1]->unit, "test-interstitial");
}

// A show without a loaded ad turns into a new request: one from the start plus two calls makes
// three. None of them may be shown, and the field must hold the newest.
TEST_F(AdsManagerTest, TwoShowInterWithNothingLoadedIssueTwoRequestsAndShowNothing) {
  AdsManager* m = StartManager();
  ASSERT_EQ(fakes.banner->interstitials.size(), 1u);
  m->ShowInter();
  m->ShowInter();
  ASSERT_EQ(fakes.banner->interstitials.size(), 3u);
  for (const auto& i : fakes.banner->interstitials) {
    EXPECT_EQ(i->loads, 1);
    EXPECT_EQ(i->shows, 0);
  }
  EXPECT_EQ(m->interstitial, fakes.banner->interstitials.back());
}

// Showing a loaded ad makes no request of its own, so the count stays at 1. The replacement is
// asked for by the closed event, which takes it to 2.
TEST_F(AdsManagerTest, ALoadedInterstitialIsShownAndAFreshOneRequestedWhenItCloses) {
  AdsManager* m = StartManager();
  auto first = fakes.banner->interstitials[0];
  // A fake ad does not become loaded by itself; the test sets the flag to take the branch that
  // shows it.
  first->loaded = true;
  m->ShowInter();
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(fakes.banner->interstitials.size(), 1u);
  first->OnAdOpening.Raise();
  first->OnAdClosed.Raise();
  EXPECT_TRUE(Log::Contains("HandleAdOpened event received"));
  EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
  ASSERT_EQ(fakes.banner->interstitials.size(), 2u);
  EXPECT_EQ(fakes.banner->interstitials[1]->loads, 1);
}

// The completion state does not decide the payout here: a skipped rewarded placement runs the
// reward hook once and opens the Reward panel, then both placements are loaded again.
TEST_F(AdsManagerTest, ASkippedRewardedVideoStillLeadsToTheReward) {
  Load(1, [this](engine::Scene& s) {
    AddManager(s);
    RewardedVideo& rv = s.CreateEntity("Offers").AddComponent<RewardedVideo>();
    rv.Reward = AddPanel(s, "Reward");
  });
  Frames(1);
  int paid = 0;
  RewardHooks::FreeVRewardCo = [&] { ++paid; };
  AdsManager::instance->OnVideoAdsShowComplete("rewardedVideo", VideoAdsShowCompletionState::Skipped);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(engine::Find("Reward")->activeSelf());
  // Only one frame has run, so the start's own delayed load is not in the list yet. Both entries
  // come from the completion, "video" first.
  EXPECT_EQ(fakes.video->loads, (std::vector<std::string>{"video", "rewardedVideo"}));
}

// Here the placement decides: "video" pays nothing even when it was watched to its end.
TEST_F(AdsManagerTest, ACompletedVideoPlacementPaysNothingAndReloadsBothPlacements) {
  Load(1, [this](engine::Scene& s) {
    AddManager(s);
    RewardedVideo& rv = s.CreateEntity("Offers").AddComponent<RewardedVideo>();
    rv.Reward = AddPanel(s, "Reward");
  });
  Frames(1);
  int paid = 0;
  RewardHooks::FreeVRewardCo = [&] { ++paid; };
  // Both hooks add to the same counter, so a payout through either of them would fail the check
  // for 0.
  RewardHooks::Reward2x = [&] { ++paid; };
  AdsManager::instance->OnVideoAdsShowComplete("video", VideoAdsShowCompletionState::Completed);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(engine::Find("Reward")->activeSelf());
  EXPECT_EQ(fakes.video->loads, (std::vector<std::string>{"video", "rewardedVideo"}));
}

// A failed show of the rewarded placement must open the Failed panel and leave the Reward panel
// shut.
TEST_F(AdsManagerTest, AFailedShowReloadsBothPlacementsAndPaysNothing) {
  Load(1, [this](engine::Scene& s) {
    AddManager(s);
    RewardedVideo& rv = s.CreateEntity("Offers").AddComponent<RewardedVideo>();
    rv.Reward = AddPanel(s, "Reward");
    rv.Failed = AddPanel(s, "Failed");
  });
  Frames(1);
  int paid = 0;
  RewardHooks::FreeVRewardCo = [&] { ++paid; };
  AdsManager::instance->OnVideoAdsShowFailure("rewardedVideo", engine::VideoAdsShowError::NotReady,
                                              "not ready");
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(engine::Find("Reward")->activeSelf());
  EXPECT_TRUE(engine::Find("Failed")->activeSelf()) << "the offer says there was no video";
  // This has to be checked before time moves on, because the start's delayed load would add a
  // third entry at 2 s.
  EXPECT_EQ(fakes.video->loads, (std::vector<std::string>{"video", "rewardedVideo"}));
  // The Failed panel closes by itself after a while; 2.1 s is enough for it to be gone.
  Seconds(2.1);
  EXPECT_FALSE(engine::Find("Failed")->activeSelf());
}

// The fakes are never told that a placement is ready, yet each call must reach the network at
// once. The two shows add nothing to the loads, which hold just the two explicit requests in call
// order.
TEST_F(AdsManagerTest, VideoOperationsAskTheNetworkWithoutCheckingReadiness) {
  AdsManager* m = StartManager();
  m->ShowRewardedAd();
  m->ShowNonRewardedAd();
  m->LoadNonRewardedAd();
  m->LoadRewardedAd();
  EXPECT_EQ(fakes.video->shows, (std::vector<std::string>{"rewardedVideo", "video"}));
  EXPECT_EQ(fakes.video->loads, (std::vector<std::string>{"video", "rewardedVideo"}));
}

// The singleton belongs to whichever manager came first. A later copy must give way without
// touching the banner or starting the networks a second time, so all the counts stay at 1.
TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndLeavesTheFirstOnesBanner) {
  StartManager();
  AdsManager* first = AdsManager::instance.Get();
  auto banner = fakes.banner->banners[0];
  // The scene that held the first manager is loaded again, with its own copy.
  Load(1, [](engine::Scene& s) { AddManager(s); });
  Frames(3);
  EXPECT_EQ(AdsManager::instance.Get(), first);
  EXPECT_EQ(first->bannerView, banner);
  EXPECT_FALSE(banner->destroyed);
  EXPECT_EQ(fakes.banner->banners.size(), 1u);
  EXPECT_EQ(fakes.banner->interstitials.size(), 1u);
  EXPECT_EQ(fakes.banner->initializations, 1);
  EXPECT_EQ(fakes.video->initializations, 1);
  // The copy's entity stays, without its manager.
  engine::Entity* copy = nullptr;
  // The first manager lives in the persistent scene, so that scene is skipped; otherwise the
  // search could find the original instead of the copy.
  for (engine::Scene* s : rt().scenes().loadedScenes()) {
    if (s == &rt().scenes().persistentScene()) continue;
    std::vector<engine::Entity*> hits;
    s->FindByPath("AdsManager", hits);
    if (!hits.empty()) copy = hits[0];
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<AdsManager>(), nullptr);
}

// Scene 2 has no manager of its own, so the instance found after the load can only be the first
// one, which sits in the persistent scene.
TEST_F(AdsManagerTest, TheManagerSurvivesSceneLoads) {
  StartManager();
  AdsManager* first = AdsManager::instance.Get();
  Load(2, [](engine::Scene& s) { s.CreateEntity("Level"); });
  Frames(1);
  EXPECT_EQ(AdsManager::instance.Get(), first);
  EXPECT_EQ(&first->scene(), &rt().scenes().persistentScene());
}

// There is one banner at a time: a new request destroys the old one first held in bannerView.
// Closing destroys the banner but does not clear the field, so a non-null bannerView does not mean
// that a banner is on screen.
TEST_F(AdsManagerTest, ANewBannerRequestDestroysTheBannerItReplaces) {
  AdsManager* m = StartManager();
  m->ShowBanner();
  ASSERT_EQ(fakes.banner->banners.size(), 2u);
  EXPECT_TRUE(fakes.banner->banners[0]->destroyed) << "a replaced banner would otherwise stay up for good";
  EXPECT_FALSE(fakes.banner->banners[1]->destroyed);
  m->CloseBanner();
  EXPECT_TRUE(fakes.banner->banners[1]->destroyed);
  EXPECT_EQ(m->bannerView, fakes.banner->banners[1]) << "the field keeps its reference";
}

TEST_F(AdsManagerTest, WithBannersDisabledRequestsAndClosesDoNothing) {
  // The flag is cleared while the scene is being built, before the first frame, so the start's
  // banner request is held back too.
  Load(1, [](engine::Scene& s) { AddManager(s).bHasBanner = false; });
  Frames(1);
  // The first close comes when no banner has ever been made, the second after a request that was
  // ignored; neither may fail.
  AdsManager::instance->CloseBanner();
  AdsManager::instance->ShowBanner();
  AdsManager::instance->CloseBanner();
  EXPECT_TRUE(fakes.banner->banners.empty());
}

// The start has already cached once, so the first call, finding nothing cached, makes it 2. Once
// the fake reports a cached ad, the next call shows it and the cache count stays at 2.
TEST_F(AdsManagerTest, PartnerInterstitialIsShownWhenCachedElseCached) {
  AdsManager* m = StartManager();
  m->ShowPartnerInter();
  EXPECT_EQ(fakes.partner->caches, 2);
  EXPECT_EQ(fakes.partner->shows, 0);
  fakes.partner->cached = true;
  m->ShowPartnerInter();
  EXPECT_EQ(fakes.partner->caches, 2);
  EXPECT_EQ(fakes.partner->shows, 1);
}

// Pairs a call on the manager with the text that must then be in the log. The text also serves as
// the printed name of the case.
struct LogCase {
  std::function<void(AdsManager&)> event;
  const char* line;
  friend std::ostream& operator<<(std::ostream& o, const LogCase& c) { return o << c.line; }
};

class AdsManagerLogLines : public AdsManagerTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(AdsManagerLogLines, EachCallbackWritesItsLine) {
  AdsManager* m = StartManager();
  // The start writes to the log as well; clearing it here means that only the callback's own line
  // can satisfy the check.
  Log::ClearMemory();
  GetParam().event(*m);
  EXPECT_TRUE(Log::Contains(GetParam().line)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdsManagerLogLines,
    ::testing::Values(
        LogCase{[](AdsManager& m) { m.HandleOnAdLoaded(); }, "HandleAdLoaded event received"},
        LogCase{[](AdsManager& m) {
                  // Only the message is expected in the line; the numeric code is not part of the
                  // text.
                  m.HandleOnAdFailedToLoad({3, "No fill"});
                },
                "HandleFailedToReceiveAd event received with message: No fill"},
        LogCase{[](AdsManager& m) { m.HandleOnAdOpened(); }, "HandleAdOpened event received"},
        LogCase{[](AdsManager& m) { m.HandleOnAdClosed(); }, "HandleAdClosed event received"},
        LogCase{[](AdsManager& m) { m.OnInitializationComplete(); }, "Init Success"},
        LogCase{[](AdsManager& m) {
                  m.OnInitializationFailed(engine::VideoAdsInitializationError::InvalidArgument,
                                           "No game id");
                },
                "Init Failed: [InvalidArgument]: No game id"},
        LogCase{[](AdsManager& m) { m.OnVideoAdsAdLoaded("rewardedVideo"); }, "Load Success: rewardedVideo"},
        LogCase{[](AdsManager& m) {
                  // A load failure names the error and the placement together in the brackets,
                  // unlike the two other failure lines, which have the error alone there.
                  m.OnVideoAdsFailedToLoad("video", engine::VideoAdsLoadError::NoFill, "empty");
                },
                "Load Failed: [NoFill:video] empty"},
        LogCase{[](AdsManager& m) {
                  // The placement is not logged as such: "video" appears in the expected line
                  // because it is part of the message.
                  m.OnVideoAdsShowFailure("video", engine::VideoAdsShowError::NotReady,
                                          "Placement video is not ready");
                },
                "OnVideoAdsShowFailure: [NotReady]: Placement video is not ready"},
        LogCase{[](AdsManager& m) { m.OnVideoAdsShowStart("video"); }, "OnVideoAdsShowStart: video"},
        LogCase{[](AdsManager& m) { m.OnVideoAdsShowClick("rewardedVideo"); },
                "OnVideoAdsShowClick: rewardedVideo"},
        LogCase{
            [](AdsManager& m) { m.OnVideoAdsShowComplete("video", VideoAdsShowCompletionState::Completed); },
            "OnVideoAdsShowComplete: [Completed]: video"}));

// The table above calls the handlers directly. This test raises the events on the fake ad, so it
// fails if the manager did not subscribe to them when it made the request.
TEST_F(AdsManagerTest, InterstitialEventsReachTheHandlersThroughTheNetwork) {
  StartManager();
  auto i = fakes.banner->interstitials[0];
  i->OnAdLoaded.Raise();
  i->OnAdFailedToLoad.Raise({2, "Network error"});
  EXPECT_TRUE(Log::Contains("HandleAdLoaded event received"));
  EXPECT_TRUE(Log::Contains("HandleFailedToReceiveAd event received with message: Network error"));
}

// Each id is different, so a field filled from the wrong setting shows up. With test mode on, "TB"
// and "TI" must be used and not "B" and "I", and the position must be the configured one, not the
// default top.
TEST_F(AdsManagerTest, SettingsFillTheManagersFields) {
  engine::AdsSettings s;
  s.testMode = true;
  s.bannerId = "B";
  s.testBannerId = "TB";
  s.interstitialId = "I";
  s.testInterstitialId = "TI";
  s.videoGameId = "G";
  s.hasBanner = true;
  s.showBannerAtStart = true;
  s.bannerPosition = engine::AdPosition::BottomLeft;
  Load(1, [&](engine::Scene& scene) { CreateAdsManager(scene, s); });
  Frames(1);
  ASSERT_EQ(fakes.banner->banners.size(), 1u);
  EXPECT_EQ(fakes.banner->banners[0]->unit, "TB");
  EXPECT_EQ(fakes.banner->banners[0]->pos, engine::AdPosition::BottomLeft);
  EXPECT_EQ(fakes.banner->interstitials[0]->unit, "TI");
  EXPECT_EQ(fakes.video->gameId, "G");
  EXPECT_TRUE(fakes.video->testMode);
}
