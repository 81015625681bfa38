// The claw combo, the damage windows, fire, eating, drinking and death.
#include "game/animals/EnemyAI.h"
#include "game/frontend/MainMenu.h"
#include "game/level/GameManager.h"
#include "game/level/TimeManager.h"
#include "tests/game/LionFixture.h"

namespace {

// Plays the lion's actions through the controller's public methods and checks the delayed effects
// against game time. SetUp builds sounds, interface and lion in one scene and runs a step, so
// tests begin with a live controller. A typical test notes Now(), calls an action, then uses
// When() to step until a state flips and ExpectAt() to allow one late frame per chained wait.
// Because When() moves time forward, the checks in a test must follow the order of the events.
// Carcasses reach the controller through the statics of TriggerCheck, not through arguments.
struct LionCombat : LionFixture {
  TestLion lion;
  TestHud hud;
  GameManager* gm = nullptr;
  engine::Entity* eatButton = nullptr;

  void SetUp() override {
    LionFixture::SetUp();
    // A mode that starts no level: the manager only holds the eat button here.
    engine::PrefStore::SetInt("ModeToPlay", 7);
    // Level 1 reduces eating to animation and sound, so the eating tests need another number. It
    // is set after the base SetUp, which resets the game's statics.
    MainMenu::levelNumber = 2;
    Load([&](engine::Scene& s) {
      BuildSounds(s);
      hud = BuildHud(s);
      lion = BuildLion(s);
      gm = &s.CreateEntity("GameManager").AddComponent<GameManager>();
      eatButton = &s.CreateEntity("EatButton");
      gm->EatButton = eatButton;
    });
    Steps(1);
  }

  // Which blow each of `presses`, `gap` seconds apart, played.
  std::vector<std::string> Presses(int presses, double gap) {
    // Attack() fires its trigger at once, so comparing the counts before and after a press tells
    // which blow it played. A press that fires none adds no entry, and the gap also runs after the
    // last press.
    std::vector<std::string> played;
    for (int i = 0; i < presses; ++i) {
      const int claw = lion.body->triggerCount("ClawAttack");
      const int right = lion.body->triggerCount("RightAttack");
      const int left = lion.body->triggerCount("LeftAttack");
      lion.c->Attack();
      if (lion.body->triggerCount("ClawAttack") > claw) played.push_back("ClawAttack");
      if (lion.body->triggerCount("RightAttack") > right) played.push_back("RightAttack");
      if (lion.body->triggerCount("LeftAttack") > left) played.push_back("LeftAttack");
      Seconds(gap);
    }
    return played;
  }

  // A carcass with its feeding volume, as the dispatcher records them.
  engine::Entity* Carcass() {
    engine::Scene& s = *rt().scenes().activeScene();
    engine::Entity& carcass = s.CreateEntity("Zebra");
    carcass.transform().SetPosition({3.0f, 0.0f, 3.0f});
    engine::Entity& food = s.CreateEntity("FoodVolume", &carcass);
    food.SetTag("Food");
    // These statics hold one carcass at a time: a second call replaces the first pair without
    // destroying it.
    TriggerCheck::DeadAnimal = &carcass;
    TriggerCheck::FoodCollider = &food;
    return &carcass;
  }
};

// The position goes 1, 2, 3 and back to 1, so the fourth press is a claw again. A gap of 1.2 s is
// long enough for it to move on between presses.
TEST_F(LionCombat, FourPressesOnePointTwoSecondsApartRunTheWholeCombo) {
  EXPECT_EQ(lion.c->comboPosition(), 1);
  EXPECT_EQ(Presses(4, 1.2),
            (std::vector<std::string>{"ClawAttack", "RightAttack", "LeftAttack", "ClawAttack"}));
}

TEST_F(LionCombat, TwoQuickPressesRepeatTheFirstBlowAndTheNextPressMovesOn) {
  EXPECT_EQ(Presses(2, 0.5), (std::vector<std::string>{"ClawAttack", "ClawAttack"}));
  Seconds(1.0);
  // Two presses moved the position by one step, not two: the second came before the first had
  // advanced it.
  EXPECT_EQ(lion.c->comboPosition(), 2);
  EXPECT_EQ(Presses(1, 0.1), (std::vector<std::string>{"RightAttack"}));
}

TEST_F(LionCombat, EveryClawPressPlaysTheAttackSoundAndOpensTheClawBoxFromSixToNineTenths) {
  const double press = Now();
  lion.c->Attack();
  EXPECT_EQ(lion.attackSound->playCount(), 1);
  ExpectAt(When([&] { return lion.claw->activeSelf(); }, press), 0.6);
  // Must come after the wait for opening: the box is also inactive before 0.6 s, and this
  // condition would then hold at once.
  ExpectAt(When([&] { return !lion.claw->activeSelf(); }, press), 0.9, 2);
  // The box took the lion's damage when it first showed.
  EXPECT_FLOAT_EQ(lion.claw->GetComponent<Brask_Bullet>()->damageToEnemy(), 25.0f);
}

TEST_F(LionCombat, ClawBoxStillOpensWhenNoBlowIsChosen) {
  lion.c->Attack();
  Seconds(0.2);
  lion.c->Attack();  // same position: the blow repeats, the window opens again
  Seconds(0.5);
  // This is 0.7 s after the first press but 0.5 s after the second, too early for the second
  // window. The box is open from the first press, which the second did not cancel.
  EXPECT_TRUE(lion.claw->activeSelf());
}

TEST_F(LionCombat, FireShowsTheEffectAtOnceEmitsFromHalfASecondAndOpensItsBoxFromOneSecond) {
  auto* effect = lion.fireFx->GetComponent<engine::ParticleEffect>();
  const double press = Now();
  lion.c->FireAttack();
  EXPECT_EQ(lion.attackSound->playCount(), 1);
  EXPECT_EQ(lion.body->triggerCount("FireAttack"), 1);
  EXPECT_TRUE(lion.fireFx->activeSelf());
  EXPECT_FALSE(effect->isEmitting());
  ExpectAt(When([&] { return effect->isEmitting(); }, press), 0.5);
  // Particles come out from 0.5 s, but the damage box stays shut for another half second.
  EXPECT_FALSE(lion.fire->activeSelf());
  ExpectAt(When([&] { return lion.fire->activeSelf(); }, press), 1.0);
  EXPECT_TRUE(effect->isEmitting());
  ExpectAt(When([&] { return !lion.fire->activeSelf(); }, press), 1.5, 2);
  // Emission stops together with the box. If it has already stopped, When() returns without
  // stepping, so the time still reads about 1.5 s.
  ExpectAt(When([&] { return !effect->isEmitting(); }, press), 1.5, 2);
  EXPECT_TRUE(lion.fireFx->activeSelf());
  // The effect entity outlives its emission by a second. This is the third wait in the chain,
  // hence three frames of tolerance.
  ExpectAt(When([&] { return !lion.fireFx->activeSelf(); }, press), 2.5, 3);
}

TEST_F(LionCombat, DrinkingFiresTheTriggerAndChangesNothingElse) {
  const float stamina = lion.c->Stamina;
  lion.c->Drink();
  EXPECT_EQ(lion.body->triggerCount("Drink"), 1);
  EXPECT_FLOAT_EQ(lion.c->Stamina, stamina);
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 100.0f);
}

TEST_F(LionCombat, EatingAtSixtyCarriesTheCarcassHealsToOneHundredAndTenAndShowsTheMessage) {
  engine::Entity* carcass = Carcass();
  // The raw pointer dangles once the carcass is destroyed; the Ref can still be asked whether it
  // is alive.
  const engine::Ref<engine::Entity> carcassRef(carcass);
  engine::Entity* food = TriggerCheck::FoodCollider.Get();
  lion.health->HitPoints = 60;
  const double press = Now();
  lion.c->Eat();
  EXPECT_EQ(carcass->parent(), lion.jaw);
  EXPECT_NEAR(glm::length(carcass->transform().position() - lion.jaw->transform().position()), 0.0f, 1e-4f);
  EXPECT_FALSE(eatButton->activeSelf());
  EXPECT_FALSE(food->activeSelf());
  EXPECT_EQ(lion.body->triggerCount("Eat"), 1);
  EXPECT_EQ(Played("Eating"), 1);

  // The sequence runs in three waits: healing at 3.0 s, the carcass removed 0.6 s later at 3.6,
  // and the message hidden 1.5 s after that at 5.1.
  ExpectAt(When([&] { return lion.health->HitPoints != 60.0f; }, press), 3.0);
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 110.0f);  // nothing caps it
  EXPECT_TRUE(hud.healthText->activeSelf());
  EXPECT_EQ(hud.healthIncrease->text(), "Health+ 25");
  EXPECT_TRUE(carcassRef.Alive());  // still in the mouth
  ExpectAt(When([&] { return !carcassRef.Alive(); }, press), 3.6, 2);
  // The health bar is hidden while the message shows and comes back when the message goes.
  EXPECT_FALSE(lion.healthFill->entity().activeSelf());
  ExpectAt(When([&] { return !hud.healthText->activeSelf(); }, press), 5.1, 3);
  EXPECT_TRUE(lion.healthFill->entity().activeSelf());
  // The bar stops at full although 110 hit points are 1.1 of a hundred.
  EXPECT_FLOAT_EQ(lion.healthFill->fillAmount(), 1.0f);
}

TEST_F(LionCombat, EatingAtFullHealthHealsNothingAndShowsNoMessageButRefreshesTheBar) {
  Carcass();
  lion.c->Eat();
  // Just past the healing moment at 3.0 s. The further 2.0 s make 5.2, beyond the end of the
  // sequence at 5.1 even with three late frames.
  Seconds(3.2);
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 100.0f);
  EXPECT_FALSE(hud.healthText->activeSelf());
  EXPECT_EQ(hud.healthIncrease->text(), "");
  Seconds(2.0);
  EXPECT_TRUE(lion.healthFill->entity().activeSelf());
}

TEST_F(LionCombat, EatingOnTheTutorialLevelIsAnimationAndSoundOnly) {
  // Changed after the scene was loaded, so the level has to be looked up at the press.
  MainMenu::levelNumber = 1;
  engine::Entity* carcass = Carcass();
  const engine::Ref<engine::Entity> carcassRef(carcass);
  lion.health->HitPoints = 60;
  lion.c->Eat();
  EXPECT_EQ(lion.body->triggerCount("Eat"), 1);
  EXPECT_EQ(Played("Eating"), 1);
  EXPECT_EQ(carcass->parent(), nullptr);
  EXPECT_TRUE(TriggerCheck::FoodCollider->activeSelf());
  // Longer than the whole 5.1 s sequence, so a delayed heal or removal would have shown by now.
  Seconds(6.0);
  EXPECT_TRUE(carcassRef.Alive());
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 60.0f);
}

TEST_F(LionCombat, EatingWhenTheCarcassIsGoneDoesNothing) {
  engine::Entity* carcass = Carcass();
  engine::Destroy(*carcass);
  Steps(1);
  // Below full on purpose: at 100 eating heals nothing, and a wrongly started meal would go
  // unnoticed.
  lion.health->HitPoints = 60;
  lion.c->Eat();
  EXPECT_EQ(lion.body->triggerCount("Eat"), 0);
  EXPECT_EQ(Played("Eating"), 0);
  Seconds(6.0);
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 60.0f);

  TriggerCheck::DeadAnimal.Reset();  // never recorded at all
  lion.c->Eat();
  EXPECT_EQ(lion.body->triggerCount("Eat"), 0);
}

TEST_F(LionCombat, TheEatenCarcassIsTheOneTakenAtThePressEvenAfterAnotherFoodVolume) {
  engine::Entity* first = Carcass();
  const engine::Ref<engine::Entity> firstRef(first);
  lion.c->Eat();
  Seconds(1.0);
  engine::Entity* second = Carcass();  // the lion walks into another feeding volume
  const engine::Ref<engine::Entity> secondRef(second);
  // Four seconds after the press, past the removal at 3.6 s. The statics have pointed at the
  // second carcass since 1.0 s, so a sequence reading them late would have destroyed that one.
  Seconds(3.0);
  EXPECT_FALSE(firstRef.Alive());
  EXPECT_TRUE(secondRef.Alive());
}

TEST_F(LionCombat, SmallPreyHealingLogsAndRefreshesTheBarThreeSecondsLater) {
  lion.health->HitPoints = 30;
  const double start = Now();
  lion.c->StartCoroutine(lion.c->EatingCoroutine1());
  // No step has run yet: the coroutine heals before its first wait, 30 + 50 = 80.
  EXPECT_FLOAT_EQ(lion.health->HitPoints, 80.0f);
  EXPECT_TRUE(engine::Log::Contains("Maza A gaya"));
  EXPECT_TRUE(hud.healthText->activeSelf());
  ExpectAt(When([&] { return !hud.healthText->activeSelf(); }, start), 3.0);
  EXPECT_FLOAT_EQ(lion.healthFill->fillAmount(), 0.8f);
}

// 25 is the LionDamage that BuildLion sets on the controller.
TEST_F(LionCombat, StartPublishesTheLionsDamage) { EXPECT_EQ(BlendTreeController::CurrentLionDamage, 25); }

TEST_F(LionCombat, DyingInALevelStandsTheAnimalsDownAndFailsTheLevelTwoSecondsLater) {
  // Set by hand so that its return to false marks the moment the ending runs.
  TimeManager::IstimeStart = true;
  const double death = Now();
  lion.c->OnDeath();
  EXPECT_TRUE(EnemyAI::Dead);
  EXPECT_FALSE(hud.joyStick->activeSelf());
  EXPECT_FALSE(hud.abilityButtons->activeSelf());
  EXPECT_TRUE(lion.body->GetBool("Death"));
  engine::PrefStore::SetInt("ModeToPlay", 0);
  ExpectAt(When([] { return !TimeManager::IstimeStart; }, death), 2.0);
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 50);  // the failure screen's consolation
}

TEST_F(LionCombat, DyingInFreeRoamEndsTheRoamTwoSecondsLater) {
  engine::PrefStore::SetInt("ModeToPlay", 1);
  TimeManager::IstimeStart = true;
  const double death = Now();
  lion.c->OnDeath();
  ExpectAt(When([] { return !TimeManager::IstimeStart; }, death), 2.0);
  // Tells the two endings apart: failing a level pays 50 coins, ending the roam pays none.
  EXPECT_EQ(engine::PrefStore::GetInt("coins"), 0);
}

TEST_F(LionCombat, TheMovementStepRunsOnAfterDeath) {
  lion.c->OnDeath();
  Axis("Vertical", 1.0f);
  Steps(1);
  // The same 0.95 that a living lion gets from a full stick after one step.
  EXPECT_NEAR(lion.body->GetFloat("vertical"), 0.95f, 1e-5f);
  EXPECT_TRUE(lion.body->GetBool("Death"));
}

}  // namespace
