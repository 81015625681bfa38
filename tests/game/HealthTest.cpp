// Hit points, death once, the health bar, and the damage boxes' tag rules.
#include "game/animals/EnemyAI.h"
#include "platform/camera/Camera.h"
#include "tests/game/LionFixture.h"

namespace {

// Tests hit points and damage boxes by direct calls: a box is handed its target through
// OnTriggerEnter, so no real contact has to be simulated. MakeHealth builds a target, and MakeBox
// sets the two static damage relays and then builds a box that takes its damage from them. From
// the box the damage goes to the health, which raises its damage and death events for the
// listeners. Relays must be set before a box is first switched on, since later changes do not
// reach it.
struct Health : LionFixture {
  engine::Scene* scene = nullptr;
  void SetUp() override {
    LionFixture::SetUp();
    scene = &Load([](engine::Scene&) {});
  }

  Brask_Health& MakeHealth(const std::string& name, const std::string& tag, float max = 100) {
    // Set up while switched off, as a scene builds it: creation runs on switching on.
    engine::Entity& e = scene->CreateEntity(name);
    e.SetActive(false);
    e.SetTag(tag);
    auto& h = e.AddComponent<Brask_Health>();
    // The maximum has to be set before switching on, because HitPoints is filled from it then: 250
    // here gives a start of 250.
    h.MaxHitPoints = max;
    e.SetActive(true);
    Steps(1);
    return h;
  }
  // A damage box as it is first switched on, with the relays as they are then.
  Brask_Bullet& MakeBox(const std::string& tag, int playerDamage, int lionDamage) {
    // The relays are static and shared by all boxes, so both are written each time and no value
    // from an earlier box lingers.
    EnemyAI::CurrentPlayerDamage = playerDamage;
    BlendTreeController::CurrentLionDamage = lionDamage;
    engine::Entity& e = scene->CreateEntity("Box");
    e.SetTag(tag);
    auto& b = e.AddComponent<Brask_Bullet>();
    Steps(1);
    return b;
  }
};

// Counts the events of a health. The listeners hold a pointer to this object, so it must stay in
// place and outlive the blows it counts.
struct Counter {
  int damage = 0, death = 0;
  void Listen(Brask_Health& h) {
    h.OnDamageTaken.AddListener([this](Brask_Health&) { ++damage; });
    h.OnDeath.AddListener([this](Brask_Health&) { ++death; });
  }
};

TEST_F(Health, StartsFullAtItsOwnMaximum) {
  Brask_Health& h = MakeHealth("Rhino", "Enemy", 250);
  EXPECT_FLOAT_EQ(h.HitPoints, 250.0f);
  EXPECT_FALSE(h.isdead);
}

TEST_F(Health, AKillingBlowRaisesDamageThenDeathOnceAndADeadHealthIgnoresMore) {
  Brask_Health& h = MakeHealth("Zebra", "Enemy");
  std::vector<std::string> order;
  h.OnDamageTaken.AddListener([&](Brask_Health& who) {
    EXPECT_EQ(&who, &h);
    order.push_back("damage");
  });
  h.OnDeath.AddListener([&](Brask_Health& who) {
    EXPECT_EQ(&who, &h);
    order.push_back("death");
  });
  h.HitPoints = 10;
  h.ApplyDamage(25);
  // 10 - 25 = -15: the points are not held at zero, and the bar does its own clamping.
  EXPECT_FLOAT_EQ(h.HitPoints, -15.0f);
  EXPECT_TRUE(h.isdead);
  EXPECT_EQ(order, (std::vector<std::string>{"damage", "death"}));
  // Once isdead is set a further blow changes nothing: the points stay at -15 and neither event is
  // raised again.
  h.ApplyDamage(25);
  EXPECT_FLOAT_EQ(h.HitPoints, -15.0f);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Health, AtZeroButNotDeadTheNextBlowKillsWithoutADamageEvent) {
  Brask_Health& h = MakeHealth("Deer", "Enemy");
  Counter c;
  c.Listen(h);
  // Sets a state with no points left but isdead still false. The next blow then goes straight to
  // death: nothing is subtracted and no damage event is raised.
  h.HitPoints = 0;
  h.ApplyDamage(5);
  EXPECT_EQ(c.damage, 0);
  EXPECT_EQ(c.death, 1);
  EXPECT_FLOAT_EQ(h.HitPoints, 0.0f);
}

TEST_F(Health, DeathSwitchesOnTheDeathObject) {
  Brask_Health& h = MakeHealth("Zebra", "Enemy");
  engine::Entity& food = scene->CreateEntity("Food", &h.entity());
  food.SetActive(false);
  h.DeathObject = &food;
  // The first blow leaves 100 - 60 = 40 points, so the object stays off; the second takes them to
  // -20 and switches it on.
  h.ApplyDamage(60);
  EXPECT_FALSE(food.activeSelf());
  h.ApplyDamage(60);
  EXPECT_TRUE(food.activeSelf());
}

TEST_F(Health, TheBarShowsTheFractionClampedAndAppearsOnTheFirstUpdate) {
  Brask_Health& h = MakeHealth("Lion", "Player");
  engine::Entity& barEntity = scene->CreateEntity("Bar");
  auto& bar = barEntity.AddComponent<Brask_HealthBar>();
  engine::Entity& panel = scene->CreateEntity("Panel", &barEntity);
  auto& fill = panel.AddComponent<engine::Image>();
  panel.SetActive(false);
  bar.panel = &panel;
  bar.healthBar = &fill;
  h.OnDamageTaken.AddListener([&bar](Brask_Health& who) { bar.UpdateHealthBar(who); });

  h.ApplyDamage(30);
  EXPECT_TRUE(panel.activeSelf());
  // 100 - 30 leaves 70 of 100, a fill of 0.7. The later values, -25 and 160, would give -0.25 and
  // 1.6 and are held to 0 and 1.
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.7f);
  h.ApplyDamage(95);  // to -25
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
  h.HitPoints = 160;
  // Writing HitPoints directly raises no event, so the bar has to be updated by hand.
  bar.UpdateHealthBar(h);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
}

TEST_F(Health, TheBarTurnsToFaceTheMainCamera) {
  engine::Entity& cam = scene->CreateEntity("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  cam.transform().SetPosition({10.0f, 0.0f, 0.0f});
  engine::Entity& bar = scene->CreateEntity("Bar");
  bar.AddComponent<Brask_HealthBar>();
  Steps(2);
  const engine::Vec3 f = bar.transform().forward();
  // The camera lies along +X from the bar at the origin. An unturned entity faces +Z, with x at 0,
  // so a value of 1 shows that the bar turned.
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
}

struct BoxCase {
  const char* boxTag;
  const char* targetTag;
  float expectedHitPoints;  // from 100, with the animals' damage 10 and the lion's 25
};

// Each row starts from 100 points. The target's tag picks the relay: an animal loses the lion's
// 25, the lion loses the animals' 10. The box's own tag matters as well, since an "Enemy" box
// spares an "Enemy" target.
class BoxTagRules : public Health, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTagRules, WhoTakesWhichDamage) {
  const BoxCase& c = GetParam();
  Brask_Health& target = MakeHealth("Target", c.targetTag);
  Brask_Bullet& box = MakeBox(c.boxTag, 10, 25);
  box.OnTriggerEnter(target.entity());
  EXPECT_FLOAT_EQ(target.HitPoints, c.expectedHitPoints);
}

INSTANTIATE_TEST_SUITE_P(Table, BoxTagRules,
                         ::testing::Values(BoxCase{"Bullet", "Enemy", 75},   // the lion's claw on an animal
                                           BoxCase{"Enemy", "Enemy", 100},   // a strike box on the herd
                                           BoxCase{"Enemy", "Player", 90},   // a strike on the lion
                                           BoxCase{"Bullet", "Player", 90},  // both relays feed every box
                                           BoxCase{"Bullet", "Untagged", 100}));

TEST_F(Health, ABoxPushesAnyBodyAlongItsForwardByTenTimesItsDamage) {
  engine::Entity& rock = scene->CreateEntity("Boulder");
  auto& body = rock.AddComponent<engine::PhysicsBody>();
  body.useGravity = false;
  Brask_Bullet& box = MakeBox("Enemy", 12, 25);
  // A quarter turn about the up axis swings forward from +Z to +X, so the push of 12 x 10 = 120
  // must show up in x and leave z at 0.
  box.entity().transform().SetRotation(engine::math::AngleAxis(90.0f, engine::math::Up()));
  box.OnTriggerEnter(rock);
  // No step has run since the hit, so the force is still waiting on the body and can be read.
  EXPECT_NEAR(body.pendingForce().x, 120.0f, 1e-3f);
  EXPECT_NEAR(body.pendingForce().z, 0.0f, 1e-3f);
}

TEST_F(Health, ABoxPlaysItsHitEffectOnlyWhenItDamages) {
  Brask_Bullet& box = MakeBox("Bullet", 10, 25);
  engine::Entity& fx = scene->CreateEntity("Hit");
  auto& effect = fx.AddComponent<engine::ParticleEffect>(engine::ParticlePreset::Hit, false);
  box._particle = &effect;
  Steps(1);
  engine::Entity& stone = scene->CreateEntity("Stone");
  stone.SetTag("Enemy");  // tagged, but no health
  // The tag alone is not enough: without a health there is nothing to damage, so the effect stays
  // quiet.
  box.OnTriggerEnter(stone);
  EXPECT_FALSE(effect.isEmitting());
  Brask_Health& zebra = MakeHealth("Zebra", "Enemy");
  box.OnTriggerEnter(zebra.entity());
  EXPECT_TRUE(effect.isEmitting());
}

TEST_F(Health, ABoxKeepsTheDamageOfItsFirstActivation) {
  Brask_Bullet& box = MakeBox("Enemy", 0, 0);
  box.entity().SetActive(false);
  EnemyAI::CurrentPlayerDamage = 40;
  // This is the second activation. The relay now says 40, but the box keeps the 0 it took when it
  // was first switched on.
  box.entity().SetActive(true);
  Steps(1);
  EXPECT_FLOAT_EQ(box.Damage, 0.0f);
  Brask_Health& lion = MakeHealth("Lion", "Player");
  auto& body = lion.entity().AddComponent<engine::PhysicsBody>();
  box.OnTriggerEnter(lion.entity());
  EXPECT_FLOAT_EQ(lion.HitPoints, 100.0f);
  // The push is ten times the damage, so a box with 0 damage does not move the body either.
  EXPECT_FLOAT_EQ(glm::length(body.pendingForce()), 0.0f);
}

TEST_F(Health, AStrongerLionKillsInFewerBlows) {
  for (int damage : {25, 50}) {
    Brask_Health& zebra = MakeHealth("Zebra", "Enemy");
    Brask_Bullet& claw = MakeBox("Bullet", 0, damage);
    int blows = 0;
    while (!zebra.isdead) {
      claw.OnTriggerEnter(zebra.entity());
      ++blows;
    }
    // 100 / 25 = 4 blows and 100 / 50 = 2. In both cases the last blow lands exactly on 0, so
    // reaching 0 has to count as death at once; otherwise one more blow would be needed.
    EXPECT_EQ(blows, 100 / damage);
  }
}

}  // namespace
