// The animals' fixed-step decision: the distance bands around FollowRange and
// AttackRange for wild animals and prey, the stand-down flag, and the strike,
// freeze, flee and wander sequences the handlers start.
#include "tests/game/AnimalFixture.h"

namespace {

using State = EnemyAI::enemyStates;

struct DecisionCase {
  const char* name;
  bool wild;
  float distance;  // F = 10, A = 3
  State before;    // the state the animal was in
  bool frozen;     // scare1 already set (a freeze has begun)
  State after;
};

struct Decision : AnimalFixture, ::testing::WithParamInterface<DecisionCase> {};

TEST_P(Decision, OneFixedStepPicksTheStateOfTheDistanceBand) {
  const DecisionCase& c = GetParam();
  Load();
  TestAnimal a = Animal(c.wild);
  engine::Entity& lion = Lion({100.0f, 0.0f, 0.0f});
  Steps(1);  // start-up; far away: idle
  ASSERT_EQ(a.ai->_currentState, State::Idle);
  if (c.frozen) {
    lion.transform().SetPosition({2.0f, 0.0f, 0.0f});
    Steps(1);  // a freeze sets scare1
    ASSERT_TRUE(a.ai->frozen());
  }
  a.ai->_currentState = c.before;
  a.entity->transform().SetPosition(engine::Vec3(0.0f));
  lion.transform().SetPosition({c.distance, 0.0f, 0.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(a.ai->Distance, c.distance);
  EXPECT_EQ(static_cast<int>(a.ai->_currentState), static_cast<int>(c.after)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, Decision,
    ::testing::Values(
        DecisionCase{"wild far", true, 15.0f, State::Chase, false, State::Idle},
        DecisionCase{"prey far", false, 15.0f, State::Scare, false, State::Idle},
        DecisionCase{"wild exactly at FollowRange keeps chasing", true, 10.0f, State::Chase, false,
                     State::Chase},
        DecisionCase{"wild exactly at FollowRange keeps idling", true, 10.0f, State::Idle, false,
                     State::Idle},
        DecisionCase{"prey exactly at FollowRange keeps fleeing", false, 10.0f, State::Scare, false,
                     State::Scare},
        DecisionCase{"wild inside FollowRange", true, 6.0f, State::Idle, false, State::Chase},
        DecisionCase{"prey inside FollowRange", false, 6.0f, State::Idle, false, State::Scare},
        DecisionCase{"wild exactly at AttackRange", true, 3.0f, State::Chase, false, State::Attack},
        DecisionCase{"prey exactly at AttackRange freezes", false, 3.0f, State::Scare, false, State::Scare2},
        DecisionCase{"prey already frozen keeps its state", false, 2.0f, State::Scare, true, State::Scare},
        DecisionCase{"wild at the lion's side", true, 0.5f, State::Idle, false, State::Attack}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

struct Animals : AnimalFixture {};

TEST_F(Animals, WhileDeadIsSetEveryAnimalIdlesAtAnyDistance) {
  Load();
  TestAnimal wild = Animal(true, {0, 0, 0}, "Hyena");
  TestAnimal prey = Animal(false, {0, 0, 50}, "Zebra");
  engine::Entity& lion = Lion({1.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(wild.ai->_currentState, State::Attack);
  EnemyAI::Dead = true;
  for (float d : {1.0f, 2.0f, 5.0f, 9.0f}) {
    lion.transform().SetPosition(wild.entity->transform().position() + engine::Vec3(d, 0, 0));
    Steps(1);
    EXPECT_EQ(wild.ai->_currentState, State::Idle) << d;
    lion.transform().SetPosition(prey.entity->transform().position() + engine::Vec3(d, 0, 0));
    Steps(1);
    EXPECT_EQ(prey.ai->_currentState, State::Idle) << d;
  }
  EXPECT_FALSE(wild.anim->GetBool("Run"));
}

TEST_F(Animals, AnAnimalStartingUpClearsTheStandDownForAll) {
  Load();
  Lion({100, 0, 0});
  Animal(true, {0, 0, 0}, "Hyena");
  Steps(1);
  EnemyAI::Dead = true;
  Animal(false, {0, 0, 30}, "Goat");
  Steps(1);
  EXPECT_FALSE(EnemyAI::Dead);
}

TEST_F(Animals, AStrikeStartedCompletesAfterTheLionLeaves) {
  Load();
  TestAnimal a = Animal(true, {0, 0, 0}, "Hyena");
  engine::Entity& lion = Lion({2.0f, 0.0f, 0.0f});
  EnemyAI::CurrentPlayerDamage = 0;
  Steps(1);
  ASSERT_EQ(a.ai->_currentState, State::Attack);
  EXPECT_TRUE(a.ai->attackingNow());
  EXPECT_EQ(EnemyAI::CurrentPlayerDamage, 12);
  EXPECT_TRUE(a.agent->isStopped);
  lion.transform().SetPosition({60.0f, 0.0f, 0.0f});  // the lion runs off at once
  Steps(1);
  EXPECT_EQ(a.ai->_currentState, State::Idle);
  // The box is live from 2.0 s to 2.5 s into the cycle.
  Seconds(1.9);
  EXPECT_FALSE(a.strikeBox->activeSelf());
  EXPECT_EQ(a.anim->triggerCount("Attack"), 1);  // fired at 1.5 s
  Seconds(0.2);
  EXPECT_TRUE(a.strikeBox->activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(a.strikeBox->activeSelf());
  EXPECT_FALSE(a.ai->attackingNow());
}

TEST_F(Animals, AWildAnimalInRangeStrikesEveryTwoAndAHalfSeconds) {
  Load();
  TestAnimal a = Animal(true, {0, 0, 0}, "Hyena");
  Lion({2.0f, 0.0f, 0.0f});
  Steps(1);
  Seconds(10.0);
  // Cycles start at 0, 2.5, 5.0, 7.5 (and 10.0, just now): four strikes fired.
  EXPECT_EQ(a.anim->triggerCount("Attack"), 4);
}

TEST_F(Animals, AChaseAimsShortOfTheLionOnlyOutsideItsBand) {
  Load();
  TestAnimal a = Animal(true, {0, 0, 0}, "Wolf");
  a.ai->offsetDist = 4.0f;  // band: -2 to 6 around StopDistance 2
  engine::Entity& lion = Lion({0.0f, 0.0f, 8.0f});
  Steps(1);
  ASSERT_EQ(a.ai->_currentState, State::Chase);
  // The animal faces +Z: the aim is the lion less two metres along that.
  EXPECT_NEAR(a.agent->destination().z, 6.0f, 1e-3f);
  EXPECT_FLOAT_EQ(a.agent->speed, 6.0f);
  EXPECT_TRUE(a.anim->GetBool("Run"));
  EXPECT_TRUE(a.anim->GetBool("Walk"));
  EXPECT_FALSE(a.agent->isStopped);
  // Inside the band the aim is kept, wherever the lion goes.
  lion.transform().SetPosition({3.0f, 0.0f, 5.0f});
  Steps(1);
  ASSERT_EQ(a.ai->_currentState, State::Chase);
  EXPECT_NEAR(a.agent->destination().x, 0.0f, 1e-3f);
  EXPECT_NEAR(a.agent->destination().z, 6.0f, 1e-3f);
  // Outside it again: a new aim.
  lion.transform().SetPosition({0.0f, 0.0f, 9.5f});
  Steps(1);
  EXPECT_GT(a.agent->destination().z, 7.0f);
}

TEST_F(Animals, APreyFreezesThenFleesSixSecondsLaterWithTheLionStillBeside) {
  Load();
  TestAnimal a = Animal(false);
  engine::Entity& lion = Lion({1.5f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(a.ai->_currentState, State::Scare2);
  EXPECT_TRUE(a.ai->frozen());
  EXPECT_TRUE(a.agent->isStopped);
  EXPECT_EQ(a.anim->triggerCount("Idle"), 1 + 0);  // the freeze; no wander began yet
  // Frozen and still beside the lion: every step starts one more freeze, each
  // restarting the call.
  const int calls = a.call->playCount();
  Steps(10);
  EXPECT_EQ(a.ai->_currentState, State::Scare2);
  EXPECT_EQ(a.call->playCount(), calls + 10);
  // Keep the lion beside it: the first freeze ends in a flight 6 s after it began.
  const auto beside = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      lion.transform().SetPosition(a.entity->transform().position() + engine::Vec3(1.5f, 0, 0));
      Steps(1);
    }
  };
  beside(289);  // 6.00 s
  EXPECT_EQ(a.ai->_currentState, State::Scare2);
  beside(2);
  EXPECT_EQ(a.ai->_currentState, State::Scare);
  beside(1);  // the flee handler's first step
  EXPECT_EQ(a.ai->_currentState, State::Scare);
  EXPECT_TRUE(a.ai->scaring());
  EXPECT_FALSE(a.agent->isStopped);
}

TEST_F(Animals, AFleeReleasesTheFreezeAfterThreeSecondsAndEndsAfterSix) {
  Load();
  TestAnimal a = Animal(false);
  engine::Entity& lion = Lion({1.5f, 0.0f, 0.0f});
  Steps(1);  // freeze
  lion.transform().SetPosition({8.0f, 0.0f, 0.0f});
  a.entity->transform().SetPosition(engine::Vec3(0.0f));
  Steps(1);  // inside FollowRange, outside AttackRange: flee
  ASSERT_EQ(a.ai->_currentState, State::Scare);
  ASSERT_TRUE(a.ai->scaring());
  EXPECT_TRUE(a.ai->frozen());
  lion.transform().SetPosition({200.0f, 0.0f, 0.0f});
  Seconds(3.02);
  EXPECT_FALSE(a.ai->frozen());
  EXPECT_TRUE(a.ai->scaring());
  Seconds(3.02);
  EXPECT_FALSE(a.ai->scaring());
}

TEST_F(Animals, WanderPointsAreWholeNumbersOnTheGroundWithinFiftyMetres) {
  Load();
  Lion({500, 0, 0});
  for (int i = 0; i < 12; ++i) {
    TestAnimal a = Animal(i % 2 == 0, {static_cast<float>(i) * 3.0f, 0, 0}, "Goat");
    Steps(1);
    const engine::Vec3 p = a.ai->randomPos();
    EXPECT_TRUE(a.ai->wandering());
    EXPECT_EQ(p.y, 0.0f);
    for (float v : {p.x, p.z}) {
      EXPECT_EQ(v, std::round(v));
      EXPECT_GE(v, -50.0f);
      EXPECT_LE(v, 50.0f);
    }
    EXPECT_FLOAT_EQ(a.agent->speed, 1.5f);
  }
}

TEST_F(Animals, AWanderPicksItsNextPointOnlyAfterNinetySeconds) {
  Load();
  TestAnimal a = Animal(false);
  Lion({500, 0, 0});
  Steps(1);
  const int idles = a.anim->triggerCount("Idle");
  Seconds(89.0);
  EXPECT_EQ(a.anim->triggerCount("Idle"), idles);
  Seconds(1.1);
  EXPECT_EQ(a.anim->triggerCount("Idle"), idles + 1);
}

}  // namespace
