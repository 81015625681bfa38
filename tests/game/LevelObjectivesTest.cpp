// A level's two tasks: the kill check after each death, the task-1 point, the mate
// and the cub, home, and the completion on the fixed step after both are done.
#include "tests/game/AnimalFixture.h"

namespace {

// The pointers are null until Build runs, and the scene owns what they point to. Nothing links the
// triggers to the checker by itself: a test sets FirstTrigger and SecondTrigger in its configure
// step when it wants them.
struct Objectives : AnimalFixture {
  TestUi ui;
  GameManager* gm = nullptr;
  LevelObjectivesChecker* checker = nullptr;
  engine::Entity* level = nullptr;
  engine::Entity* first = nullptr;
  engine::Entity* second = nullptr;
  engine::Entity* check1 = nullptr;
  engine::Entity* check2 = nullptr;

  // A level world, built inactive and switched on the way the level start does it.
  void Build(const std::function<void(LevelObjectivesChecker&)>& configure) {
    Load(BuildSounds);
    ui = Ui();
    engine::Entity& managers = scene->CreateEntity("GameManager");
    gm = &managers.AddComponent<GameManager>();
    level = &scene->CreateEntity("Level9");
    // The level is off before its checker is added, so the checker doesn't start with its fields
    // still unset.
    level->SetActive(false);
    checker = &level->AddComponent<LevelObjectivesChecker>();
    first = &scene->CreateEntity("FirstTrigger", level);
    first->AddComponent<engine::MinimapMarker>(engine::MarkerKind::Checkpoint);
    second = &scene->CreateEntity("SecondTrigger", level);
    // It starts off so that finding it on later can be put down to the checker.
    second->SetActive(false);
    check1 = &scene->CreateEntity("Task1CheckMark");
    check1->SetActive(false);
    check2 = &scene->CreateEntity("Task2CheckMark");
    check2->SetActive(false);
    checker->Task1CheckMark = check1;
    checker->Task2CheckMark = check2;
    checker->LevelTime = 200;
    // The test's own settings go in last, while the level is still off; switching it on and taking
    // one step then starts the checker with all of them.
    configure(*checker);
    level->SetActive(true);
    Steps(1);
  }
  // What an animal's death does in level mode before the check.
  void Kill(const std::string& kind) {
    // The count and the named-kind flag must be up to date before the check runs, because it
    // decides from both. The count is static, so it doesn't belong to one checker.
    GameManager::EnemyKilled += 1;
    // The match is exact, so "zebra" doesn't set the flag for "Zebra".
    if (kind == checker->EnemyNameTokill) checker->Obj0 = true;
    checker->CheckKillCompletedOrNot();
  }
};

struct KillCase {
  const char* name;
  int toKill;
  const char* named;
  bool withPoint;
  std::vector<std::string> kills;
  bool obj1;
  bool pointOn;
};

struct KillCheck : Objectives, ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCheck, AfterTheKills) {
  const KillCase& c = GetParam();
  Build([&](LevelObjectivesChecker& l) {
    l.EnemiesToKill = c.toKill;
    l.EnemyNameTokill = c.named;
    if (c.withPoint) l.FirstTrigger = first;
  });
  // The point is switched off after the build, so if it is on at the end, the kill check did it.
  if (c.withPoint) first->SetActive(false);
  for (const std::string& k : c.kills) Kill(k);
  EXPECT_EQ(checker->Obj1, c.obj1) << c.name;
  if (c.withPoint) {
    EXPECT_EQ(first->activeSelf(), c.pointOn) << c.name;
  }
  EXPECT_EQ(second->activeSelf(), false) << c.name;  // no SecondTrigger set here
}

// In kind_after_the_count, Goat and Deer reach the count of 2 but the kind is still open; Zebra
// makes it 3 and finishes the task, so going past the count is fine. In
// named_with_point_only_shows_it both conditions are met, yet Obj1 stays false, because the lion
// still has to reach the point.
INSTANTIATE_TEST_SUITE_P(
    Table, KillCheck,
    ::testing::Values(
        KillCase{"no_kill_task", 0, "", false, {"Zebra", "Goat", "Deer"}, false, false},
        KillCase{"below_the_count", 3, "", false, {"Zebra", "Goat"}, false, false},
        KillCase{"count_met", 3, "", false, {"Zebra", "Goat", "Deer"}, true, false},
        KillCase{"count_met_without_the_kind", 2, "Zebra", false, {"Goat", "Deer"}, false, false},
        KillCase{"kind_after_the_count", 2, "Zebra", false, {"Goat", "Deer", "Zebra"}, true, false},
        KillCase{"kind_before_the_count", 2, "Zebra", false, {"Zebra", "Goat"}, true, false},
        KillCase{"named_kind_is_exact", 1, "Zebra", false, {"zebra"}, false, false},
        KillCase{"named_with_point_only_shows_it", 2, "Zebra", true, {"Zebra", "Goat"}, false, true},
        KillCase{"named_with_point_count_not_met", 2, "Zebra", true, {"Zebra"}, false, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

TEST_F(Objectives, ANamedKillWithAPointSwitchesItOnAgainAfterEveryKillAndLogsTheCount) {
  Build([&](LevelObjectivesChecker& l) {
    l.EnemiesToKill = 1;
    l.EnemyNameTokill = "Zebra";
    l.FirstTrigger = first;
  });
  first->SetActive(false);
  Kill("Zebra");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("1"));
  // The lion reaches it: task 1 is done and the point goes.
  checker->Obj1 = true;
  checker->FirstTriggerFunction();
  EXPECT_FALSE(first->activeSelf());
  // A goat isn't the named kind, but the zebra's flag stays set and 2 kills are past the count of
  // 1, so the check shows the point again even though task 1 is done.
  Kill("Goat");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("2"));
}

TEST_F(Objectives, AFriendlyKillLevelStandsEveryAnimalDownOnceTheCountIsMet) {
  Build([&](LevelObjectivesChecker& l) {
    l.EnemiesToKill = 2;
    l.Friend = true;
    l.SecondTrigger = second;
  });
  Kill("Hyena");
  EXPECT_FALSE(EnemyAI::Dead);
  Kill("Hyena");
  // Dead is static, so setting it once reaches every animal. It must still be false after the
  // first of the two kills.
  EXPECT_TRUE(EnemyAI::Dead);
  EXPECT_TRUE(checker->Obj1);
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(Objectives, FriendOnANamedLevelDoesNotStandTheAnimalsDown) {
  Build([&](LevelObjectivesChecker& l) {
    l.EnemiesToKill = 1;
    l.EnemyNameTokill = "Zebra";
    l.Friend = true;
  });
  Kill("Zebra");
  EXPECT_TRUE(checker->Obj1);
  // A named kill finishes the task without the stand-down, even with Friend set.
  EXPECT_FALSE(EnemyAI::Dead);
}

TEST_F(Objectives, TaskOneIsAnnouncedOnceOnTheNextFixedStep) {
  Build([&](LevelObjectivesChecker& l) { l.EnemiesToKill = 1; });
  Kill("Goat");
  // The kill check sets Obj1 and no more; the check mark and the button wait for the next fixed
  // step.
  EXPECT_FALSE(check1->activeSelf());
  Steps(1);
  EXPECT_TRUE(check1->activeSelf());
  EXPECT_TRUE(ui.taskButton2->activeSelf());
  // Switched off by hand, so a second announcement in the next three steps would be seen.
  ui.taskButton2->SetActive(false);
  Steps(3);
  EXPECT_FALSE(ui.taskButton2->activeSelf());  // announced once only
}

TEST_F(Objectives, HomeFirstThenTheKillCompletesTheLevelOnTheFollowingStep) {
  Build([&](LevelObjectivesChecker& l) { l.EnemiesToKill = 1; });
  // Coming home is accepted before the kill and isn't lost: task 2 gets its mark, and the level
  // waits for task 1.
  checker->ObjCompleteCheck();
  Steps(2);
  EXPECT_TRUE(check2->activeSelf());
  EXPECT_FALSE(gm->IsCompleted);
  Kill("Goat");
  Steps(1);
  EXPECT_TRUE(gm->IsCompleted);
  // Completing the level also stores this key, so it is there for later code to ask for.
  EXPECT_TRUE(engine::PrefStore::HasKey("TutorialDone"));
}

TEST_F(Objectives, ACheckpointIsRetiredAtOnceAndTheSecondTriggerComesOn) {
  Build([&](LevelObjectivesChecker& l) {
    l.FirstTrigger = first;
    l.SecondTrigger = second;
  });
  checker->Obj1 = true;
  checker->FirstTriggerFunction();
  // Without a mate or a cub there is no wait: the first trigger goes off in the same call that
  // switches the second on.
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  Steps(1);
  EXPECT_EQ(first->GetComponent<engine::MinimapMarker>(), nullptr);
}

struct CompanionCase {
  const char* name;
  bool mate, cub;
  double release;  // seconds until the follower is switched on
  const char* message;
};

struct Companion : Objectives, ::testing::WithParamInterface<CompanionCase> {};

TEST_P(Companion, IsReleasedAfterItsWaitAndMustBeHomeForTaskTwo) {
  const CompanionCase& c = GetParam();
  engine::Entity* mate = nullptr;
  engine::Entity* cub = nullptr;
  LionesFollow* mateFollow = nullptr;
  LionesFollow* cubFollow = nullptr;
  Build([&](LevelObjectivesChecker& l) {
    l.FirstTrigger = first;
    l.SecondTrigger = second;
    const auto companion = [&](const char* n, LionesFollow*& f) {
      engine::Entity& e = scene->CreateEntity(n, level);
      f = &e.AddComponent<LionesFollow>();
      f->FollowRange = 30;
      // The follower starts off, so that the checker's release is what switches it on.
      f->SetEnabled(false);
      return &e;
    };
    if (c.mate) l.Mate = mate = companion("Mate", mateFollow);
    if (c.cub) l.CuB = cub = companion("CuB", cubFollow);
  });
  // When both are there, the mate's follower is the one to watch.
  LionesFollow* released = c.mate ? mateFollow : cubFollow;
  checker->Obj1 = true;
  checker->FirstTriggerFunction();
  EXPECT_TRUE(second->activeSelf());  // at once, not after the wait
  // The point stays until the companion is released, unlike on a plain checkpoint level.
  EXPECT_TRUE(first->activeSelf());
  // The two waits close in on the release from both sides: for the mate the follower is still off
  // at 1.9 seconds and on at 2.02, for the cub off at 2.9 and on at 3.02.
  Seconds(c.release - 0.1);
  EXPECT_FALSE(released->enabled());
  Seconds(0.12);
  EXPECT_TRUE(released->enabled());
  EXPECT_FALSE(first->activeSelf());
  if (c.mate && c.cub) {
    EXPECT_FALSE(cubFollow->enabled());  // a mate level ignores the cub
  }

  checker->ObjCompleteCheck();  // the lion is home alone
  // Coming home alone is refused with a message and leaves task 2 open, so the lion can come back
  // and try again.
  EXPECT_FALSE(checker->Obj2);
  EXPECT_TRUE(ui.taskDetail->activeSelf());
  // The text is compared with its spaces at both ends, so trimming the message breaks this.
  EXPECT_EQ(ui.taskDetailText->text(), c.message);
  // One flag serves both kinds; the cub's arrival is marked with MateIsHome too.
  checker->MateIsHome = true;  // the companion arrives
  checker->ObjCompleteCheck();
  EXPECT_TRUE(checker->Obj2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Companion,
                         ::testing::Values(CompanionCase{"mate", true, false, 2.0, " Bring Your Mate Home  "},
                                           CompanionCase{"cub", false, true, 3.0, " Bring Your CUB Home  "},
                                           CompanionCase{"both_is_a_mate_level", true, true, 2.0,
                                                         " Bring Your Mate Home  "}),
                         [](const ::testing::TestParamInfo<CompanionCase>& info) { return info.param.name; });

TEST_F(Objectives, AMateLevelHidesTheFlyButtonAndSetsTheCountdown) {
  // Build isn't used here, because the fly button has to be in the UI before the level is switched
  // on.
  Load(BuildSounds);
  TestUi u = Ui();
  engine::Entity& fly = scene->CreateEntity("FlyButton");
  u.ui->FlyButton = &fly.AddComponent<engine::Button>();
  engine::Entity& lvl = scene->CreateEntity("Level5");
  lvl.SetActive(false);
  auto& c = lvl.AddComponent<LevelObjectivesChecker>();
  // The checker hands this to the shared TimeManager when the level starts, which is why the total
  // below is 240.
  c.LevelTime = 240;
  c.Mate = &scene->CreateEntity("Mate", &lvl);
  lvl.SetActive(true);
  Steps(1);
  EXPECT_FALSE(fly.activeSelf());
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 240.0f);
  EXPECT_EQ(LevelObjectivesChecker::Instance.Get(), &c);
}

}  // namespace
