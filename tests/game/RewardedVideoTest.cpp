#include <string>

#include "AdsGameFixture.h"
#include "game/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

using engine::Log;
using engine::PrefStore;
using engine::TestAdNetworks;

namespace {

// Stands in for the menu's coin bonus: 1000 coins into "coins" 1 s after it starts.
struct MenuStandIn : engine::Component {
  // The balance is read after the wait, so coins added in the meantime are kept.
  engine::TimedSequence FreeVRewardCo() {
    co_await engine::WaitForSeconds(1.0);
    PrefStore::SetInt("coins", PrefStore::GetInt("coins") + 1000);
  }
};

// Stands in for the level interface: 2 s after Reward2x it doubles the reward shown and
// pays the doubled amount.
struct LevelUiStandIn : engine::Component {
  int reward = 150;
  // From a reward of 150 and a balance of 500, the reward becomes 300 and the balance 800; the
  // original 150 is not paid separately.
  engine::TimedSequence Reward2xCo() {
    co_await engine::WaitForSeconds(2.0);
    reward *= 2;
    PrefStore::SetInt("coins", PrefStore::GetInt("coins") + reward);
  }
};

}  // namespace

struct RewardedVideoTest : AdsGameFixture {
  // Build fills one of these two, and the hooks test them before use, so the hook for the other
  // setting does nothing.
  engine::Ref<MenuStandIn> menu;
  engine::Ref<LevelUiStandIn> level;
  RewardedVideo* offers = nullptr;

  // A scene with the advert manager on the simulated networks, the video offers with
  // their panels, and the menu or level stand-in.
  void Build(bool inMenu) {
    // Set before the scene loads, so the manager's first load already uses these times.
    TestAdNetworks::SetLoadDelay(0.2);
    TestAdNetworks::SetVideoSeconds(1.0);
    Load(inMenu ? 1 : 2, [this, inMenu](engine::Scene& s) {
      AddManager(s);
      engine::Entity& e = s.CreateEntity("Offers");
      RewardedVideo& rv = e.AddComponent<RewardedVideo>();
      // The first letter of the name picks the field the panel is assigned to; a name starting
      // with neither R nor S goes to Failed.
      for (const char* name : {"Reward", "Skipped", "Failed"}) {
        engine::Entity& panel = s.CreateEntity(name);
        panel.SetActive(false);
        (name[0] == 'R' ? rv.Reward : name[0] == 'S' ? rv.Skipped : rv.Failed) = panel;
      }
      if (inMenu) {
        menu = e.AddComponent<MenuStandIn>();
      } else {
        level = e.AddComponent<LevelUiStandIn>();
      }
      offers = &rv;
    });
    RewardHooks::FreeVRewardCo = [this] {
      if (menu) menu->StartCoroutine(menu->FreeVRewardCo());
    };
    RewardHooks::Reward2x = [this] {
      if (level) level->StartCoroutine(level->Reward2xCo());
    };
    RewardHooks::PlaySound = [this](std::string_view name) { sounds += std::string(name) + ";"; };
    ASSERT_TRUE(Until([] { return Log::CountOf("Load Success: rewardedVideo") >= 1; }));
  }
  bool Shown(const char* panel) { return engine::Find(panel)->activeSelf(); }
  int coins() { return PrefStore::GetInt("coins"); }
  // Counts lines over the log so far, so the end of a second video needs a count of 2; with 1 the
  // wait would be over at once on the first video's line.
  bool WaitForEnd(const std::string& line, size_t count = 1) {
    return Until([&] { return Log::CountOf(line) >= count; });
  }
  std::string sounds;
};

TEST_F(RewardedVideoTest, AFirstRunSeedsTheBalanceAndSavesIt) {
  Load(1, [](engine::Scene& s) {
    RewardedVideo& rv = s.CreateEntity("Offers").AddComponent<RewardedVideo>();
    rv.rewardText = s.CreateEntity("Balance").AddComponent<engine::Text>();
  });
  Frames(1);
  EXPECT_EQ(RewardedVideo::Instance.Get(), engine::Find("Offers")->GetComponent<RewardedVideo>());
  EXPECT_TRUE(PrefStore::HasKey("coins"));
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(engine::Find("Balance")->GetComponent<engine::Text>()->text(), "coins: 100");
}

// A stored 0 must count as a balance; the 100 starting coins are for a missing key.
TEST_F(RewardedVideoTest, AStoredBalanceEvenZeroIsKept) {
  PrefStore::SetInt("coins", 0);
  Load(1, [](engine::Scene& s) { s.CreateEntity("Offers").AddComponent<RewardedVideo>(); });
  Frames(1);
  EXPECT_EQ(coins(), 0);
}

// Looks at 0.9 s, 1.1 s and 2.1 s after the end: coins not yet paid, coins paid with the panel
// still up, then the panel hidden.
TEST_F(RewardedVideoTest, InTheMenuAVideoAdds1000CoinsOneSecondAfterItEnds) {
  Build(true);
  offers->ShowRewardedVideo(0);
  EXPECT_TRUE(TestAdNetworks::IsShowing());
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo"));
  EXPECT_TRUE(Shown("Reward"));
  EXPECT_EQ(sounds, "CheckPoint;");
  EXPECT_EQ(coins(), 100);
  Seconds(0.9);
  EXPECT_EQ(coins(), 100);
  Seconds(0.2);
  EXPECT_EQ(coins(), 1100);
  EXPECT_TRUE(Shown("Reward"));
  Seconds(1.0);
  EXPECT_FALSE(Shown("Reward")) << "the panel hides 2 s after the video ends";
  EXPECT_FALSE(Shown("Skipped"));
}

TEST_F(RewardedVideoTest, OnAnEndScreenAVideoDoublesTheRewardTwoSecondsAfterItEnds) {
  Build(false);
  PrefStore::SetInt("coins", 500);
  offers->ShowRewardedVideo(1);
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo"));
  EXPECT_TRUE(Shown("Reward"));
  Seconds(1.9);
  EXPECT_EQ(level->reward, 150);
  EXPECT_EQ(coins(), 500);
  Seconds(0.2);
  EXPECT_EQ(level->reward, 300);
  EXPECT_EQ(coins(), 800);
  EXPECT_FALSE(Shown("Reward"));
}

TEST_F(RewardedVideoTest, ASkippedVideoStillPaysAndSaysItWasSkipped) {
  Build(true);
  TestAdNetworks::SetNextOutcome(engine::AdOutcome::Skip);
  offers->ShowRewardedVideo(0);
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Skipped]: rewardedVideo"));
  EXPECT_TRUE(Shown("Reward"));
  EXPECT_TRUE(Shown("Skipped"));
  Seconds(1.1);
  EXPECT_EQ(coins(), 1100);
  Seconds(1.0);
  EXPECT_FALSE(Shown("Skipped"));
}

TEST_F(RewardedVideoTest, AFailedVideoPaysNothingAndShowsTheFailedPanel) {
  Build(true);
  TestAdNetworks::SetNextOutcome(engine::AdOutcome::Fail);
  offers->ShowRewardedVideo(0);
  // A failing video does not open, so this must be false right after the call.
  EXPECT_FALSE(TestAdNetworks::IsShowing());
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowFailure: [VideoPlayerError]: The test video failed to play"));
  EXPECT_FALSE(Shown("Reward"));
  EXPECT_TRUE(Shown("Failed"));
  // 2.1 s is past both the 1 s payout and the 2 s panel time, so unchanged coins mean no late
  // payment was started.
  Seconds(2.1);
  EXPECT_EQ(coins(), 100);
  EXPECT_FALSE(Shown("Failed"));
  // Both placements were asked for again.
  EXPECT_TRUE(Log::Contains("Load Success: video"));
  EXPECT_EQ(Log::CountOf("Load Success: rewardedVideo"), 2u);
}

TEST_F(RewardedVideoTest, TwoVideosBackToBackPay1000Each) {
  Build(true);
  offers->ShowRewardedVideo(0);
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo"));
  // The second video needs a fresh load. Build already waited for the first success, so this waits
  // for the second.
  ASSERT_TRUE(WaitForEnd("Load Success: rewardedVideo", 2));
  offers->ShowRewardedVideo(0);
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo", 2));
  Seconds(1.1);
  EXPECT_EQ(coins(), 2100);
}

TEST_F(RewardedVideoTest, TheGameIsMutedButKeepsItsTimeScaleWhileTheVideoIsUp) {
  Build(true);
  offers->ShowRewardedVideo(0);
  EXPECT_TRUE(engine::AudioMixer::Main().mutedFor(engine::MuteReason::Advert));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo"));
  EXPECT_FALSE(engine::AudioMixer::Main().mutedFor(engine::MuteReason::Advert));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(RewardedVideoTest, TheCoinRewardRingsCheckPointOnTheSoundRegistry) {
  Build(true);
  // Cleared after Build, because Build installs the recording hook.
  RewardHooks::PlaySound = nullptr;  // the game's own path, through AudioManager::instance
  Load(3, [](engine::Scene& s) {
    AudioManager& a = s.CreateEntity("AudioManager").AddComponent<AudioManager>();
    a.sounds.emplace_back("CheckPoint", engine::AudioClip::Create("chime", std::vector<float>(44100, 0.5f)),
                          &engine::AudioMixer::Main().sfx());
    s.CreateEntity("Offers").AddComponent<RewardedVideo>();
  });
  Frames(1);
  ASSERT_TRUE(AudioManager::instance);
  ASSERT_TRUE(Until([] { return Log::CountOf("Load Success: rewardedVideo") >= 1; }));
  RewardedVideo::Instance->ShowRewardedVideo(0);
  // Shows the sound was not already playing, so the check after the video proves that the reward
  // started it.
  EXPECT_FALSE(AudioManager::IsSoundPlaying("CheckPoint"));
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo"));
  EXPECT_TRUE(AudioManager::IsSoundPlaying("CheckPoint"));
}

TEST_F(RewardedVideoTest, AVideoEndingAfterItsOffersSceneIsGonePaysNothing) {
  Build(true);
  offers->ShowRewardedVideo(0);
  ASSERT_TRUE(TestAdNetworks::IsShowing());
  // The player leaves the scene behind the advert (the manager lives on).
  Load(2, [](engine::Scene& s) { s.CreateEntity("Elsewhere"); });
  Frames(1);
  EXPECT_FALSE(RewardedVideo::Instance);
  ASSERT_TRUE(WaitForEnd("OnVideoAdsShowComplete: [Completed]: rewardedVideo"));
  // Outlasts the 1 s payout and the 2 s panel time, so a reward still under way would show up in
  // the balance.
  Seconds(2.5);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(sounds, "");
  EXPECT_TRUE(WaitForEnd("Load Success: rewardedVideo", 2)) << "both placements are loaded again";
}
