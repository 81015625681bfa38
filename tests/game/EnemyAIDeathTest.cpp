// An animal's death: the kill pop-up, the kill count and the report to the level's
// objectives (in level mode only), and what stops; being eaten.
#include "tests/game/AnimalFixture.h"

namespace {

// Adds the pop-ups and a level checker to the animal fixture. Build must run before ui or checker
// is used; the last test leaves it out on purpose.
struct Death : AnimalFixture {
  TestUi ui;
  LevelObjectivesChecker* checker = nullptr;

  void Build(int toKill, const std::string& named) {
    Load();
    ui = Ui();
    engine::Entity& level = scene->CreateEntity("Level3");
    // Off while the targets are filled in, so the checker starts with them set.
    level.SetActive(false);
    checker = &level.AddComponent<LevelObjectivesChecker>();
    checker->EnemiesToKill = toKill;
    checker->EnemyNameTokill = named;
    level.SetActive(true);
    // Far from the origin, where the animals are placed, so none of them has a lion within reach
    // at first.
    Lion({100, 0, 0});
  }
};

// One kill of the named kind meets both conditions, so both flags are set. The damage call does
// all of this at once; no frame runs before the checks.
TEST_F(Death, AKillShowsThePopUpCountsAndReportsToTheLevel) {
  Build(1, "Zebra");
  TestAnimal a = Animal(false, {0, 0, 0}, "Zebra");
  Steps(1);
  a.health->ApplyDamage(1000);
  EXPECT_TRUE(ui.killPopup->activeSelf());
  EXPECT_EQ(ui.killText->text(), "Kill+ 1");
  EXPECT_EQ(GameManager::EnemyKilled, 1);
  EXPECT_TRUE(checker->Obj0);
  EXPECT_TRUE(checker->Obj1);
  EXPECT_EQ(a.ai->_currentState, EnemyAI::enemyStates::Die);
  EXPECT_EQ(a.anim->triggerCount("Death"), 1);
  EXPECT_FALSE(a.ai->enabled());
  EXPECT_FALSE(a.agent->enabled());
  EXPECT_FALSE(a.capsule->enabled());
  Steps(1);
  EXPECT_EQ(a.entity->GetComponent<engine::MinimapMarker>(), nullptr);  // removed at the frame's end
  // With the step above this is 1.42 s after the kill, and the next wait makes it 1.62 s, either
  // side of the pop-up's 1.5 s.
  Seconds(1.4);
  EXPECT_TRUE(ui.killPopup->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(ui.killPopup->activeSelf());
  // The carcass stays where it fell.
  EXPECT_TRUE(a.entity->activeSelf());
}

// Obj0 stands for the named kind, and Obj1 needs the count as well as the kind. The goat brings
// the count to 1 of 1, yet both stay false until the zebra dies.
TEST_F(Death, AKillOfAnotherKindStillChecksButLeavesTheNamedFlag) {
  Build(1, "Zebra");
  TestAnimal goat = Animal(false, {0, 0, 0}, "Goat");
  Steps(1);
  goat.health->ApplyDamage(1000);
  EXPECT_FALSE(checker->Obj0);
  EXPECT_FALSE(checker->Obj1);  // the count is met but not the kind
  TestAnimal zebra = Animal(false, {0, 0, 20}, "Zebra");
  Steps(1);
  zebra.health->ApplyDamage(1000);
  EXPECT_TRUE(checker->Obj0);
  EXPECT_TRUE(checker->Obj1);
  EXPECT_EQ(GameManager::EnemyKilled, 2);
}

TEST_F(Death, InFreeRoamAKillCountsButTouchesNoObjectives) {
  Build(1, "Zebra");
  // Mode 1 is free roam, set before the kill because the death decides by it whether to report to
  // the checker.
  engine::PrefStore::SetInt("ModeToPlay", 1);
  TestAnimal a = Animal(false, {0, 0, 0}, "Zebra");
  Steps(1);
  a.health->ApplyDamage(1000);
  EXPECT_EQ(GameManager::EnemyKilled, 1);
  EXPECT_EQ(ui.killText->text(), "Kill+ 1");
  EXPECT_FALSE(checker->Obj0);
  EXPECT_FALSE(checker->Obj1);
}

TEST_F(Death, TwoKillsCloseTogetherShareOnePopUp) {
  Build(5, "");
  TestAnimal first = Animal(false, {0, 0, 0}, "Goat");
  TestAnimal second = Animal(false, {0, 0, 20}, "Goat");
  Steps(1);
  first.health->ApplyDamage(1000);
  Seconds(1.0);
  second.health->ApplyDamage(1000);
  // Only 0.52 s after the second kill, so that kill did not prolong the pop-up.
  Seconds(0.52);  // 1.5 s after the first kill
  EXPECT_FALSE(ui.killPopup->activeSelf());
  EXPECT_EQ(GameManager::EnemyKilled, 2);
}

TEST_F(Death, DeathStopsAStrikeAndSwitchesTheBoxOff) {
  Build(5, "");
  TestAnimal a = Animal(true, {0, 0, 0}, "Hyena");
  engine::Entity& lion = *scene->FindWithTag("Player");
  // Exactly the animal's StopDistance of 2 away, so it attacks on the next step.
  lion.transform().SetPosition({2, 0, 0});
  Steps(1);
  ASSERT_TRUE(a.ai->attackingNow());
  Seconds(2.1);
  ASSERT_TRUE(a.strikeBox->activeSelf());
  a.health->ApplyDamage(1000);
  EXPECT_FALSE(a.strikeBox->activeSelf());
  // Long enough for the cut-off strike to have switched the box on again or begun another attack,
  // had either still been running.
  Seconds(3.0);
  EXPECT_FALSE(a.strikeBox->activeSelf());
  EXPECT_EQ(a.anim->triggerCount("Attack"), 1);
}

TEST_F(Death, AnEatenCarcassGoesHalfASecondLater) {
  Build(5, "");
  TestAnimal a = Animal(false, {0, 0, 0}, "Goat");
  Steps(1);
  a.health->ApplyDamage(1000);
  a.ai->OnEating();
  // 0.44 s and then 0.54 s after the eating, either side of the half second.
  Seconds(0.44);
  EXPECT_TRUE(a.entity->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(a.entity->activeSelf());
}

TEST_F(Death, WithoutALionAnAnimalWandersAndNeverStrikes) {
  // Loads a bare scene instead of calling Build, so there is no lion and no interface manager.
  Load();
  TestAnimal a = Animal(true, {0, 0, 0}, "Wolf");
  Seconds(3.0);
  EXPECT_EQ(a.ai->_currentState, EnemyAI::enemyStates::Idle);
  EXPECT_TRUE(a.ai->wandering());
  EXPECT_FALSE(a.ai->attackingNow());
}

}  // namespace
