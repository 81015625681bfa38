/*
 * Drives the simulated advert networks through loading, showing and closing, and compares the
 * events they report with the expected ones. Interstitials report through event handlers and
 * videos through listener interfaces; two recorders turn both into lists of strings so that order
 * can be checked. Tests steer the networks through TestAdNetworks, which sets delays, failures and
 * outcomes, and let time pass by running frames. Events may arrive on a later frame than the call
 * that caused them, so frames are run before the lists are read.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AdsTestFixture.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/TestAdScreen.h"
#include "platform/ads/TestBannerNetwork.h"
#include "platform/ads/TestPartnerNetwork.h"
#include "platform/ads/TestVideoAdsNetwork.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiScreen.h"

using engine::AdNetworks;
using engine::AdOutcome;
using engine::TestAdNetworks;

namespace {

// Records an interstitial's events in order. The handlers keep a pointer to this object, so it has
// to outlive the advert; the tests declare it first for that reason.
struct InterstitialEvents {
  std::vector<std::string> seen;
  void Watch(engine::InterstitialAd& ad) {
    ad.OnAdLoaded += [this] { seen.push_back("loaded"); };
    ad.OnAdFailedToLoad +=
        [this](const engine::AdFailedToLoadEventArgs& a) { seen.push_back("failed: " + a.ToString()); };
    ad.OnAdOpening += [this] { seen.push_back("opening"); };
    ad.OnAdClosed += [this] { seen.push_back("closed"); };
  }
};

// Takes all three listener roles of the video network and writes each callback as one line of
// text, so a whole run can be compared with a single list.
struct VideoEvents : engine::VideoAdsInitializationListener,
                     engine::VideoAdsLoadListener,
                     engine::VideoAdsShowListener {
  std::vector<std::string> seen;
  void Put(std::string s) { seen.push_back(std::move(s)); }
  void OnInitializationComplete() override { Put("init"); }
  void OnInitializationFailed(engine::VideoAdsInitializationError e, std::string_view) override {
    Put("init failed " + std::string(engine::ToString(e)));
  }
  void OnVideoAdsAdLoaded(std::string_view p) override { Put("loaded " + std::string(p)); }
  void OnVideoAdsFailedToLoad(std::string_view p, engine::VideoAdsLoadError e, std::string_view) override {
    Put("load failed " + std::string(p) + " " + std::string(engine::ToString(e)));
  }
  void OnVideoAdsShowFailure(std::string_view p, engine::VideoAdsShowError e, std::string_view) override {
    Put("show failed " + std::string(p) + " " + std::string(engine::ToString(e)));
  }
  void OnVideoAdsShowStart(std::string_view p) override { Put("start " + std::string(p)); }
  void OnVideoAdsShowClick(std::string_view p) override { Put("click " + std::string(p)); }
  void OnVideoAdsShowComplete(std::string_view p, engine::VideoAdsShowCompletionState s) override {
    Put("complete " + std::string(p) + " " + std::string(engine::ToString(s)));
  }
  // Looks for an event anywhere in the list; tests that care about order compare the list or its
  // last entry instead.
  bool Saw(const std::string& s) const { return std::find(seen.begin(), seen.end(), s) != seen.end(); }
};

// Gives null when no advert screen is up, when it has no such entity or when that entity has no
// button. Callers that use the result directly depend on the screen being up.
engine::Button* OverlayButton(const char* name) {
  engine::Entity* root = engine::TestAdScreen::current();
  engine::Entity* e = root ? root->Find(name) : nullptr;
  return e ? e->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

struct AdsTestNetworks : AdsFixture {
  // Passed as the listener for calls that arrive frames later. It lives until after TearDown,
  // where the networks are reset, so it is still there while they can call it.
  VideoEvents video;
  // Initialises the video network and loads a placement, ready to show.
  void ReadyVideo(const char* placement) {
    AdNetworks::Video().Initialize("game", true, &video);
    // Load is asked for while initialisation is still running, and the wait below covers both
    // steps.
    AdNetworks::Video().Load(placement, &video);
    Seconds(1.5);
    // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
    ASSERT_TRUE(video.Saw(std::string("loaded ") + placement));
  }
};

TEST_F(AdsTestNetworks, InterstitialLoadsAfterTheDelayThenShowsOverAPausedMutedGame) {
  InterstitialEvents ev;
  auto ad = AdNetworks::Banner().CreateInterstitial("unit");
  ev.Watch(*ad);
  // Without this the advert would close by itself, and the 10 s wait further down could not show
  // that it stays for the player.
  TestAdNetworks::SetAutoFinish(false);
  ad->LoadAd({});
  // 0.4 s is 24 frames and 0.2 s another 12, so the load has to finish between 0.4 and 0.6 s.
  Seconds(0.4);
  EXPECT_FALSE(ad->IsLoaded());
  Seconds(0.2);
  ASSERT_TRUE(ad->IsLoaded());
  // A scale of 0.5 differs from both paused and normal speed, so a network that set either 0 or 1
  // on opening or closing would be noticed. Only the sound is changed while the advert is up.
  engine::Time::SetTimeScale(0.5f);
  ad->Show();
  EXPECT_TRUE(TestAdNetworks::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the game's time scale is its own";
  EXPECT_TRUE(engine::AudioMixer::Main().mutedFor(engine::MuteReason::Advert));
  EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
  Seconds(10);
  EXPECT_TRUE(TestAdNetworks::IsShowing()) << "without auto-finish it waits for the player";
  engine::Button* close = OverlayButton("CloseButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->Click());
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioMixer::Main().muted());
  Frames(1);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsTestNetworks, InterstitialLoadFailsWhenToldToOrWithoutAUnit) {
  struct Case {
    std::string unit;
    bool failLoads, enabled;
    std::string expected;
  };
  for (const Case& c : {Case{"unit", true, true, "failed: No fill"},
                        Case{"", false, true, "failed: Invalid request: no ad unit id"},
                        Case{"unit", false, false, "failed: No fill: adverts are turned off"}}) {
    // The reset drops the switches of the previous case; otherwise the forced load failure of the
    // first would hide the missing unit id in the second.
    TestAdNetworks::Reset();
    TestAdNetworks::SetFailLoads(c.failLoads);
    TestAdNetworks::SetEnabled(c.enabled);
    InterstitialEvents ev;
    auto ad = AdNetworks::Banner().CreateInterstitial(c.unit);
    ev.Watch(*ad);
    ad->LoadAd({});
    Seconds(1);
    EXPECT_EQ(ev.seen, std::vector<std::string>{c.expected}) << c.unit;
    // Showing after a failed load must do nothing, and in particular must not open the screen.
    ad->Show();
    EXPECT_FALSE(TestAdNetworks::IsShowing());
  }
}

TEST_F(AdsTestNetworks, AScriptedCloseEndsTheInterstitialAtOnce) {
  InterstitialEvents ev;
  // With 30 s to run, a close within the 3 frames below, 0.05 s, can only come from the scripted
  // outcome.
  TestAdNetworks::SetInterstitialSeconds(30);
  auto ad = AdNetworks::Banner().CreateInterstitial("unit");
  ev.Watch(*ad);
  ad->LoadAd({});
  Seconds(1);
  TestAdNetworks::SetNextOutcome(AdOutcome::Complete);
  ad->Show();
  // The scripted close does not happen inside Show; the advert is up first and goes on a later
  // frame.
  EXPECT_TRUE(TestAdNetworks::IsShowing());
  Frames(3);
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdsTestNetworks, AScriptedFailMeansTheInterstitialNeverOpens) {
  InterstitialEvents ev;
  auto ad = AdNetworks::Banner().CreateInterstitial("unit");
  ev.Watch(*ad);
  ad->LoadAd({});
  Seconds(1);
  TestAdNetworks::SetNextOutcome(AdOutcome::Fail);
  ad->Show();
  Seconds(1);
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  // A failed show adds no event at all, neither opening nor closed, so a game waiting for the
  // closed event after Show would not get one here.
  EXPECT_EQ(ev.seen, std::vector<std::string>{"loaded"});
  EXPECT_FALSE(TestAdNetworks::nextOutcome().has_value()) << "the outcome is used once";
}

TEST_F(AdsTestNetworks, InitialisationRecordsGameIdAndTestModeAndNeedsAGameId) {
  AdNetworks::Video().Initialize("1234", true, &video);
  // Nothing may be reported from inside Initialize itself, so a caller can finish its own setup
  // first.
  EXPECT_TRUE(video.seen.empty());
  Seconds(1);
  EXPECT_EQ(video.seen, std::vector<std::string>{"init"});
  EXPECT_EQ(TestAdNetworks::video().gameId(), "1234");
  EXPECT_TRUE(TestAdNetworks::video().testMode());

  TestAdNetworks::Reset();
  // A second recorder keeps the success of the first initialisation out of the list compared
  // below.
  VideoEvents other;
  AdNetworks::Video().Initialize("", false, &other);
  Seconds(1);
  EXPECT_EQ(other.seen, std::vector<std::string>{"init failed InvalidArgument"});
}

TEST_F(AdsTestNetworks, ALoadAskedForDuringInitialisationWaitsForIt) {
  AdNetworks::Video().Initialize("g", false, &video);
  AdNetworks::Video().Load("rewardedVideo", &video);
  Seconds(2);
  // Comparing the whole list proves the order: the load is reported after the initialisation
  // although both were asked for at once.
  EXPECT_EQ(video.seen, (std::vector<std::string>{"init", "loaded rewardedVideo"}));
}

TEST_F(AdsTestNetworks, AVideoShownWithoutALoadFailsAsNotReady) {
  ReadyVideo("rewardedVideo");
  // A different placement was loaded, so this shows that readiness belongs to one placement and
  // not to the network as a whole.
  AdNetworks::Video().Show("video", &video);
  Frames(1);
  EXPECT_TRUE(video.Saw("show failed video NotReady"));
  EXPECT_FALSE(TestAdNetworks::IsShowing());
}

// One way for a video to end. At most one of the two outcomes is set in the rows below; with
// neither, the video plays out its length and closes by itself.
struct VideoEnd {
  std::optional<AdOutcome> scripted;
  std::optional<AdOutcome> finishedBy;  // ended by hand instead
  // Seconds to run before the end is checked.
  double wait;
  std::string expected;
  friend std::ostream& operator<<(std::ostream& o, const VideoEnd& v) { return o << v.expected; }
};

// The parameter interface is added on its own because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class AdsVideoEnds : public AdsTestNetworks, public ::testing::WithParamInterface<VideoEnd> {};

TEST_P(AdsVideoEnds, EndsAsScriptedOrAsFinished) {
  const VideoEnd& p = GetParam();
  ReadyVideo("rewardedVideo");
  TestAdNetworks::SetVideoSeconds(3);
  // The outcome is scripted before Show, since it applies to the next advert to be shown.
  if (p.scripted) TestAdNetworks::SetNextOutcome(*p.scripted);
  AdNetworks::Video().Show("rewardedVideo", &video);
  if (p.finishedBy) {
    // Gives the video two frames on screen before it is ended by hand.
    Frames(2);
    TestAdNetworks::FinishShowing(*p.finishedBy);
  }
  Seconds(p.wait);
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  EXPECT_EQ(video.seen.back(), p.expected);
  EXPECT_FALSE(TestAdNetworks::video().IsReady("rewardedVideo")) << "a shown placement is used up";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The waits become frames: 0.05 s is 3 and 0.1 s is 6, far short of the 180 frames of a 3 s video,
// so those rows must end early. The row without an outcome waits 3.1 s, 186 frames, and passes the
// natural end.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdsVideoEnds,
    ::testing::Values(
        // A scripted end comes at once, whatever the video's length.
        VideoEnd{AdOutcome::Complete, std::nullopt, 0.05, "complete rewardedVideo Completed"},
        VideoEnd{AdOutcome::Skip, std::nullopt, 0.05, "complete rewardedVideo Skipped"},
        VideoEnd{AdOutcome::Fail, std::nullopt, 0.1, "show failed rewardedVideo VideoPlayerError"},
        VideoEnd{std::nullopt, std::nullopt, 3.1, "complete rewardedVideo Completed"},
        VideoEnd{std::nullopt, AdOutcome::Skip, 0.1, "complete rewardedVideo Skipped"},
        VideoEnd{std::nullopt, AdOutcome::Fail, 0.1, "show failed rewardedVideo VideoPlayerError"}));

TEST_F(AdsTestNetworks, APlayerWatchesAVideoToItsEndThenClosesIt) {
  ReadyVideo("rewardedVideo");
  // Closing is left to the player, so the state after the countdown can be examined.
  TestAdNetworks::SetAutoFinish(false);
  TestAdNetworks::SetVideoSeconds(2);
  AdNetworks::Video().Show("rewardedVideo", &video);
  Frames(1);
  EXPECT_TRUE(video.Saw("start rewardedVideo"));
  engine::Entity* countdown = engine::TestAdScreen::current()->Find("Countdown");
  ASSERT_NE(countdown, nullptr);
  // One frame into a 2 s video the text still shows the full 2.
  EXPECT_EQ(countdown->GetComponent<engine::Text>()->text(), "Video ends in 2");
  // The close button exists from the start but is inactive, and the lookup finds it all the same.
  EXPECT_FALSE(OverlayButton("CloseButton")->entity().activeSelf()) << "no closing before the end";
  // A click on the advert is reported but does not end the video, as the later events show.
  ASSERT_TRUE(OverlayButton("ClickButton")->Click());
  Seconds(2.1);
  EXPECT_TRUE(TestAdNetworks::IsShowing());
  EXPECT_EQ(countdown->GetComponent<engine::Text>()->text(), "Reward earned");
  ASSERT_TRUE(OverlayButton("CloseButton")->Click());
  Frames(1);
  EXPECT_EQ(video.seen,
            (std::vector<std::string>{"init", "loaded rewardedVideo", "start rewardedVideo",
                                      "click rewardedVideo", "complete rewardedVideo Completed"}));
}

TEST_F(AdsTestNetworks, TheSkipButtonSkipsAVideo) {
  ReadyVideo("video");
  TestAdNetworks::SetAutoFinish(false);
  AdNetworks::Video().Show("video", &video);
  Frames(3);
  ASSERT_TRUE(OverlayButton("SkipButton")->Click());
  Frames(1);
  EXPECT_EQ(video.seen.back(), "complete video Skipped");
  // One more frame passes after the event before the screen is expected to be gone.
  Frames(1);
  EXPECT_EQ(engine::TestAdScreen::current(), nullptr);
}

TEST_F(AdsTestNetworks, TheGameSetsItsOwnTimeScaleWhileAnAdvertIsUp) {
  ReadyVideo("video");
  engine::Time::SetTimeScale(0.0f);  // e.g. leaving a paused level
  AdNetworks::Video().Show("video", &video);
  Frames(2);
  engine::Time::SetTimeScale(1.0f);  // the scene starting behind the advert
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  engine::Time::SetTimeScale(0.25f);
  Frames(1);
  TestAdNetworks::FinishShowing(AdOutcome::Complete);
  // The scale was 0 when the advert opened and 1 later. Getting 0.25 back shows that closing
  // neither restores the value from the opening nor sets normal speed.
  EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(AdsTestNetworks, BannersShowOnceLoadedAndStayUntilDestroyed) {
  auto& net = AdNetworks::Banner();
  auto first = net.CreateBannerView("b", engine::AdSize::Banner(), engine::AdPosition::Top);
  first->LoadAd({});
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 0);
  Seconds(1);
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 1);
  EXPECT_NE(engine::Find("TestBanner"), nullptr);
  // Creating another does not take the first one down; only Destroy does.
  auto second = net.CreateBannerView("b", engine::AdSize::Banner(), engine::AdPosition::Top);
  second->LoadAd({});
  // Dropping the handle does not take the banner down: two are still counted below. Game code has
  // to call Destroy, because without the handle it can no longer reach that banner.
  first.reset();
  Seconds(1);
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 2);
  second->Destroy();
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 1);
}

TEST_F(AdsTestNetworks, TurningAdvertsOffHidesBannersAndStopsShows) {
  auto banner =
      AdNetworks::Banner().CreateBannerView("b", engine::AdSize::Banner(), engine::AdPosition::Bottom);
  banner->LoadAd({});
  // The 1.5 s that pass in here also let the banner finish loading, so it can be counted next.
  ReadyVideo("video");
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 1);
  TestAdNetworks::SetEnabled(false);
  // Checked without running a frame, so banners have to vanish inside the SetEnabled call.
  EXPECT_EQ(TestAdNetworks::visibleBannerCount(), 0);
  AdNetworks::Video().Show("video", &video);
  Frames(1);
  // The video was loaded, yet with adverts off it is refused in the same way as one that was not.
  EXPECT_EQ(video.seen.back(), "show failed video NotReady");
  EXPECT_FALSE(TestAdNetworks::IsShowing());
}

TEST_F(AdsTestNetworks, PartnerInterstitialIsCachedThenShownOnce) {
  auto& partner = AdNetworks::Partner();
  const auto where = engine::PartnerInterstitialNetwork::kDefaultLocation;
  partner.CacheInterstitial(where);
  EXPECT_FALSE(partner.HasInterstitial(where));
  Seconds(1);
  ASSERT_TRUE(partner.HasInterstitial(where));
  partner.ShowInterstitial(where);
  EXPECT_EQ(TestAdNetworks::showingKind(), engine::TestAdKind::Partner);
  // Showing uses up the cached advert at once, while it is still on screen, so another must be
  // cached before the next show.
  EXPECT_FALSE(partner.HasInterstitial(where));
  Seconds(2.1);
  EXPECT_FALSE(TestAdNetworks::IsShowing()) << "auto-finish closes it after its time";
  EXPECT_EQ(TestAdNetworks::partner().showCount(), 1);
}

TEST_F(AdsTestNetworks, OnlyOneAdvertIsUpAtATime) {
  ReadyVideo("video");
  auto ad = AdNetworks::Banner().CreateInterstitial("unit");
  ad->LoadAd({});
  Seconds(1);
  ad->Show();
  ASSERT_EQ(TestAdNetworks::showingKind(), engine::TestAdKind::Interstitial);
  // The video is ready, so the refusal comes only from the interstitial being up.
  AdNetworks::Video().Show("video", &video);
  Frames(1);
  EXPECT_EQ(video.seen.back(), "show failed video AlreadyShowing");
}

TEST_F(AdsTestNetworks, TheTestAdvertTakesPressesAwayFromTheGame) {
  auto& rt = engine::Runtime::Get();
  int gamePresses = 0;
  // The game's button stretches over the whole screen, so a press the advert lets through anywhere
  // would be counted.
  rt.scenes().Register(0, {"game", nullptr, [&](engine::Scene& s, auto&) {
                             engine::UiBuilder ui(s);
                             engine::Canvas& hud = ui.AddCanvas("HUD", 10);
                             ui.AddButton(hud.entity(), "Big", engine::UiLayout::Stretch(), "Play",
                                          [&] { ++gamePresses; });
                           }});
  rt.scenes().LoadSceneImmediately(0);
  // The press positions below depend on this size. The centre of the close button is at x = 1280 -
  // 30 - 180 / 2 = 1160 and y = 30 + 70 / 2 = 65, measured from the top.
  engine::UiScreen::SetSize(1280, 720);
  engine::EventSystem events;
  TestAdNetworks::SetAutoFinish(false);
  auto ad = AdNetworks::Banner().CreateInterstitial("unit");
  ad->LoadAd({});
  Seconds(1);
  ad->Show();
  events.PointerDown(0, 640, 360);
  events.PointerUp(0, 640, 360);
  EXPECT_EQ(gamePresses, 0);
  EXPECT_TRUE(TestAdNetworks::IsShowing());
  // The close button sits 30 units in from the top-right corner, 180 by 70.
  events.PointerDown(0, 1280 - 30 - 90, 30 + 35);
  events.PointerUp(0, 1280 - 30 - 90, 30 + 35);
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  Frames(1);
  events.PointerDown(0, 640, 360);
  events.PointerUp(0, 640, 360);
  // The same press in the middle now reaches the game, which shows that the earlier 0 was the
  // advert's doing and not a press that missed the button.
  EXPECT_EQ(gamePresses, 1);
}
