// The coins of a level's end: the completion reward (time bonus, level bonus, picked
// coins, clamped), the failure's 50, the free-roam reward (per kill, clamped, floor),
// the doubling, and the unlock of the next level.
#include <functional>

#include "game/frontend/MainMenu.h"
#include "game/state/Coins.h"
#include "tests/game/AnimalFixture.h"

namespace {

// The scene the reward tests share. The pointers lead into the scene of the latest Build, which
// loads anew and reassigns all of them, while stored preferences carry over from one Build to the
// next.
struct Rewards : AnimalFixture {
  TestUi ui;
  engine::Text* total = nullptr;
  engine::Text* failed = nullptr;
  engine::Text* freeTotal = nullptr;
  engine::Text* endText = nullptr;
  engine::Entity* completePanel = nullptr;
  engine::Entity* nextButton = nullptr;

  void Build(int level, int fixedReward = 100) {
    Load(BuildSounds);
    ui = Ui();
    MainMenu::levelNumber = level;
    ui.ui->FixedReward = fixedReward;
    total = &scene->CreateEntity("TotalRewardText").AddComponent<engine::Text>();
    failed = &scene->CreateEntity("LevelFailRewardText").AddComponent<engine::Text>();
    freeTotal = &scene->CreateEntity("FreeMTotalReward").AddComponent<engine::Text>();
    endText = &scene->CreateEntity("LevelCompleteText").AddComponent<engine::Text>();
    completePanel = &scene->CreateEntity("LevelCompletePanel");
    completePanel->SetActive(false);
    nextButton = &scene->CreateEntity("NextLevelButton");
    ui.ui->TotalRewardText = total;
    ui.ui->LevelFailRewardText = failed;
    ui.ui->FreeMTotalReward = freeTotal;
    ui.ui->LevelCompleteText = endText;
    ui.ui->LevelCompletePanel = completePanel;
    ui.ui->NextLevelButton = nextButton;
    Steps(1);
  }
  static int Coins() { return engine::PrefStore::GetInt("coins"); }
  // Picked coins enter the reward of a completed level or a free-roam run and leave the stored
  // balance alone: the completion row with two coins still reads 1000 at 5.4 seconds.
  void PickCoins(int n) {
    for (int i = 0; i < n; ++i) ui.ui->PicUpCoinsAdded();
  }
};

struct CompletionCase {
  const char* name;
  int level;
  int fixedReward;
  float remaining;
  int coinsPicked;
  int reward;
};

struct Completion : Rewards, ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, PaysTheClampedRewardAtFiveAndAHalfSeconds) {
  const CompletionCase& c = GetParam();
  Build(c.level, c.fixedReward);
  engine::PrefStore::SetInt("coins", 1000);
  PickCoins(c.coinsPicked);
  TimeManager::RemainingTime = c.remaining;
  TimeManager::IstimeStart = true;
  ui.ui->LevelCompleted();
  EXPECT_FALSE(TimeManager::IstimeStart);
  // The stops at 5.4 and 5.6 seconds bracket the payment. The panel must still be hidden at the
  // second one and has until 9.6 seconds to appear.
  Seconds(5.4);
  EXPECT_EQ(Coins(), 1000);
  Seconds(0.2);
  EXPECT_EQ(Coins(), 1000 + c.reward) << c.name;
  EXPECT_EQ(total->text(), std::to_string(c.reward));
  EXPECT_FALSE(completePanel->activeSelf());
  Seconds(4.0);
  EXPECT_TRUE(completePanel->activeSelf());
}

// The rows fit twice the whole seconds left, plus level times fixed reward, plus 25 a coin. In the
// first, 61.9 becomes 61, which gives 122 and not 123. Level five makes 60 + 500 + 50 = 610. The
// clamped row would come to 800 + 2000 + 100 = 2900 and is cut to 2500.
INSTANTIATE_TEST_SUITE_P(Table, Completion,
                         ::testing::Values(CompletionCase{"time_bonus_truncates", 1, 0, 61.9f, 0, 122},
                                           CompletionCase{"level_five_example", 5, 100, 30.5f, 2, 610},
                                           CompletionCase{"level_twenty_with_time", 20, 100, 200.0f, 0, 2400},
                                           CompletionCase{"clamped_to_2500", 20, 100, 400.0f, 4, 2500},
                                           CompletionCase{"no_time_left", 3, 100, 0.0f, 0, 300}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) {
                           return info.param.name;
                         });

TEST_F(Rewards, CompletingTheHighestUnlockedLevelUnlocksTheNextAndAnOlderOneNothing) {
  Build(4);
  engine::PrefStore::SetInt("lvlunlock", 4);
  ui.ui->LevelCompleted();
  Seconds(6.0);
  EXPECT_EQ(engine::PrefStore::GetInt("lvlunlock"), 5);
  EXPECT_TRUE(nextButton->activeSelf());

  // The unlock still stands at 5 from the first half, because Build leaves preferences as they
  // are, so finishing level 2 must not pull it back to 3.
  Build(2);
  ui.ui->LevelCompleted();
  Seconds(6.0);
  EXPECT_EQ(engine::PrefStore::GetInt("lvlunlock"), 5);
}

TEST_F(Rewards, LevelTwentyHasNoNextAndStillRaisesTheUnlock) {
  Build(20);
  engine::PrefStore::SetInt("lvlunlock", 20);
  ui.ui->LevelCompleted();
  EXPECT_FALSE(nextButton->activeSelf());
  Seconds(6.0);
  EXPECT_EQ(engine::PrefStore::GetInt("lvlunlock"), 21);
}

// The three picked coins do not count, and the 50 is paid within the call itself. Doubling raises
// the reward to 100 and pays it in full on top about two seconds later, so the balance is 50 + 100
// = 150, not 100.
TEST_F(Rewards, AFailureAlwaysPaysFiftyAndDoublingThenPaysAHundredMore) {
  Build(7);
  PickCoins(3);
  ui.ui->LevelFailed();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(failed->text(), "50");
  ui.ui->Reward2x();
  Seconds(1.9);
  EXPECT_EQ(Coins(), 50);
  Seconds(0.2);
  EXPECT_EQ(Coins(), 150);
  for (engine::Text* t : {total, failed, freeTotal}) EXPECT_EQ(t->text(), "100");
}

struct FreeRoamCase {
  const char* name;
  int kills;
  int coinsPicked;
  bool timeUp;
  int reward;
  const char* text;
};

struct FreeRoamEnd : Rewards, ::testing::WithParamInterface<FreeRoamCase> {};

TEST_P(FreeRoamEnd, PaysPerKillClampedWithAFloor) {
  const FreeRoamCase& c = GetParam();
  Build(0);
  PickCoins(c.coinsPicked);
  GameManager::EnemyKilled = c.kills;
  TimeManager::TotalTime = c.timeUp ? 0.0f : 120.0f;
  ui.ui->FreeMCompletePanel();
  Seconds(1.1);
  EXPECT_EQ(endText->text(), c.text);
  Seconds(4.8);
  EXPECT_EQ(Coins(), 0);
  Seconds(0.2);
  EXPECT_EQ(Coins(), c.reward) << c.name;
  EXPECT_EQ(freeTotal->text(), std::to_string(c.reward));
}

// The rows fit 100 a kill and 25 a coin, held between 50 and 3000: 40 kills make 4000 and are cut
// to 3000, 7 kills and 2 coins make 700 + 50, and a single coin's 25 is raised to 50.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeRoamEnd,
    ::testing::Values(FreeRoamCase{"forty_kills_pay_3000", 40, 0, true, 3000, "TIME's UP"},
                      FreeRoamCase{"nothing_pays_50", 0, 0, true, 50, "TIME's UP"},
                      FreeRoamCase{"kills_and_coins", 7, 2, false, 750, "YOU DIED"},
                      FreeRoamCase{"one_coin_below_the_floor", 0, 1, false, 50, "YOU DIED"}),
    [](const ::testing::TestParamInfo<FreeRoamCase>& info) { return info.param.name; });

// Every way a level pays, from a balance at the cap and from one a wrapped sum once
// left negative: the balance stops at the cap and is never negative.
TEST_F(Rewards, EveryPaymentSaturatesAtTheCapAndNeverGoesNegative) {
  struct Payment {
    const char* name;
    std::function<void(Rewards&)> pay;
    // How long to run afterwards so that a delayed payment has landed, such as 6.0 for a
    // completion that pays by 5.6.
    double seconds;
  };
  const Payment payments[] = {
      {"level complete", [](Rewards& r) { r.ui.ui->LevelCompleted(); }, 6.0},
      {"level failed", [](Rewards& r) { r.ui.ui->LevelFailed(); }, 0.1},
      {"free roam end", [](Rewards& r) { r.ui.ui->FreeMCompletePanel(); }, 6.5},
      {"doubled reward, many times over",
       [](Rewards& r) {
         r.ui.ui->LevelFailed();
         // If each call doubles the last reward, 50 passes the int range at the 26th doubling, so
         // 40 calls go well beyond it.
         for (int k = 0; k < 40; ++k) r.ui.ui->Reward2x();
       },
       2.5},
  };
  struct Start {
    int balance;
    // A negative value is a marker, not a balance: it asks only that the result be above zero,
    // since the sum then differs by payment.
    int expected;
  };
  for (const Payment& p : payments) {
    // Ten below the cap is less than the smallest payment of 50, so each payment has to hit the
    // cap.
    for (const Start st :
         {Start{coins::kMax - 10, coins::kMax}, Start{coins::kMax, coins::kMax}, Start{-2147483296, -1}}) {
      SCOPED_TRACE(std::string(p.name) + " from " + std::to_string(st.balance));
      Build(20);
      PickCoins(3);
      GameManager::EnemyKilled = 40;
      TimeManager::RemainingTime = 300.0f;
      engine::PrefStore::SetInt("coins", st.balance);
      p.pay(*this);
      Seconds(p.seconds);
      if (st.expected < 0) {
        EXPECT_GT(Coins(), 0);
      } else {
        EXPECT_EQ(Coins(), st.expected);
      }
      for (engine::Text* t : {total, failed, freeTotal}) EXPECT_EQ(t->text().find('-'), std::string::npos);
    }
  }
}

TEST(CoinsAdd, SaturatesAtBothEnds) {
  struct Case {
    long long balance, amount;
    int sum;
  };
  // A negative balance counts as zero before the amount is added, so -2147483296 and 1000 give
  // 1000. A sum below zero stops at zero, as with 500 and -600.
  for (const Case c :
       {Case{0, 0, 0}, Case{100, 25, 125}, Case{coins::kMax - 999, 1000, coins::kMax},
        Case{coins::kMax, coins::kMax, coins::kMax}, Case{2147483000, 1000, coins::kMax},
        Case{-2147483296, 1000, 1000}, Case{500, -600, 0}, Case{500, -500, 0},
        Case{0, -static_cast<long long>(coins::kMax) - 5, 0}, Case{1LL << 40, 1, coins::kMax}}) {
    EXPECT_EQ(coins::Add(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
  }
}

}  // namespace
