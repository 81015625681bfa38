// A strike turns the lion onto an animal it was plainly meant for, and onto no other.
#include <cmath>

#include "game/lion/StrikeAim.h"
#include "tests/game/LionFixture.h"

namespace {

struct StrikeAimTest : LionFixture {
  TestLion lion;
  StrikeAim* aim = nullptr;

  engine::Entity& Animal(engine::Scene& s, const char* name, float bearingDegrees, float metres) {
    engine::Entity& e = s.CreateEntity(name);
    e.SetTag("Enemy");
    e.AddComponent<Brask_Health>();
    const float r = bearingDegrees / 57.29578f;
    e.transform().SetPosition({std::sin(r) * metres, 0.0f, std::cos(r) * metres});
    return e;
  }

  // Degrees from the lion's heading to `e`, positive to its right.
  float Bearing(const engine::Entity& e) const {
    const engine::Vec3 to = e.transform().position() - lion.entity->transform().position();
    const engine::Vec3 f = lion.entity->transform().forward();
    const engine::Vec3 r = lion.entity->transform().right();
    return std::atan2(to.x * r.x + to.z * r.z, to.x * f.x + to.z * f.z) * 57.29578f;
  }
};

TEST_F(StrikeAimTest, AStrikeTurnsOntoAnAnimalAheadWithinReachAndNeverOntoOneBesideBehindOrFar) {
  struct Case {
    const char* what;
    bool fire;
    float bearing, metres;
    bool aimed;
  } cases[] = {
      {"claw, front left, close", false, -35.0f, 2.0f, true},
      {"claw, front right, close", false, 50.0f, 2.5f, true},
      {"claw, straight ahead", false, 0.0f, 2.0f, true},
      {"claw, four metres ahead: lunges", false, -15.0f, 4.0f, true},
      {"claw, inside the box already", false, 10.0f, 1.2f, true},
      {"claw, beside", false, 90.0f, 2.0f, false},
      {"claw, behind", false, 170.0f, 2.0f, false},
      {"claw, out of reach", false, 20.0f, 5.5f, false},
      {"fire, front right, farther", true, 40.0f, 5.0f, true},
      {"fire, out of reach", true, 10.0f, 8.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    engine::Entity* goat = nullptr;
    Load([&](engine::Scene& s) {
      BuildSounds(s);
      BuildHud(s);
      lion = BuildLion(s);
      aim = &lion.entity->AddComponent<StrikeAim>();
      goat = &Animal(s, "Goat", c.bearing, c.metres);
    });
    Steps(1);
    const float before = Bearing(*goat);
    if (c.fire) {
      lion.c->FireAttack();
    } else {
      lion.c->Attack();
    }
    Seconds(c.fire ? 1.0 : 0.6);  // the wind-up: the box opens now
    const float distance = glm::length(goat->transform().position() - lion.entity->transform().position());
    if (c.aimed) {
      EXPECT_NEAR(Bearing(*goat), 0.0f, 1.0f);
    } else {
      EXPECT_NEAR(Bearing(*goat), before, 0.01f);
      EXPECT_NEAR(distance, c.metres, 0.01f);  // nor carried toward it
    }
    // A claw strike lunges up to 2.2 m, to where its box is centred, and never back from
    // an animal already closer; fire never moves the lion.
    if (c.aimed && !c.fire) {
      EXPECT_NEAR(distance, std::min(c.metres, std::max(1.7f, c.metres - 2.2f)), 0.05f);
    }
    if (c.fire) {
      EXPECT_NEAR(distance, c.metres, 0.01f);
    }
  }
}

TEST_F(StrikeAimTest, TheLungeOfAWalkingLionGoesThroughItsBodySoTheGaitAndWallsStillHoldIt) {
  engine::Entity* goat = nullptr;
  Load([&](engine::Scene& s) {
    BuildSounds(s);
    BuildHud(s);
    lion = BuildLion(s);
    // As in the game: the gait carries the body by velocity, set afresh every step.
    lion.body->AddState("Idle", nullptr);
    lion.body->applyRootMotion = true;
    aim = &lion.entity->AddComponent<StrikeAim>();
    goat = &Animal(s, "Goat", 0.0f, 4.0f);
  });
  Steps(1);
  lion.c->Attack();
  Steps(1);
  EXPECT_GT(lion.rb->velocity().z, 1.0f);
  Seconds(0.8);
  EXPECT_NEAR(glm::length(goat->transform().position() - lion.entity->transform().position()), 1.8f, 0.1f);
  EXPECT_NEAR(lion.rb->velocity().z, 0.0f, 1e-4f);  // the wind-up is over: the gait has it again
}

TEST_F(StrikeAimTest, TheNearerLivingAnimalIsChosenAndADeadOneIsPassedOver) {
  engine::Entity* dead = nullptr;
  engine::Entity* far = nullptr;
  engine::Entity* near = nullptr;
  Load([&](engine::Scene& s) {
    BuildSounds(s);
    BuildHud(s);
    lion = BuildLion(s);
    aim = &lion.entity->AddComponent<StrikeAim>();
    dead = &Animal(s, "Carcass", -20.0f, 1.5f);
    dead->GetComponent<Brask_Health>()->isdead = true;
    far = &Animal(s, "Far", -30.0f, 3.0f);
    near = &Animal(s, "Near", 30.0f, 2.0f);
  });
  Steps(1);
  lion.c->Attack();
  EXPECT_EQ(aim->target(), near);
  Seconds(0.6);
  EXPECT_NEAR(Bearing(*near), 0.0f, 1.0f);
  EXPECT_EQ(aim->target(), nullptr);  // the wind-up is over: the lion is the player's again
  (void)far;
}

TEST_F(StrikeAimTest, AnAnimalThatDiesDuringTheWindUpStopsTheTurn) {
  engine::Entity* goat = nullptr;
  Load([&](engine::Scene& s) {
    BuildSounds(s);
    BuildHud(s);
    lion = BuildLion(s);
    aim = &lion.entity->AddComponent<StrikeAim>();
    goat = &Animal(s, "Goat", 50.0f, 2.0f);
  });
  Steps(1);
  lion.c->Attack();
  Steps(2);
  const float during = Bearing(*goat);
  goat->GetComponent<Brask_Health>()->isdead = true;
  Seconds(0.5);
  EXPECT_NEAR(Bearing(*goat), during, 0.01f);
}

}  // namespace
