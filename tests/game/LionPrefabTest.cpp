// The lion as the level scene holds it: its parts, its machines' parameter tables, its
// data file, and its colliders meeting the world through the real physics.
#include <algorithm>

#include "game/animals/EnemyAI.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/TriggerVolume.h"
#include "scenes/prefabs/LionData.h"
#include "scenes/prefabs/LionPrefab.h"
#include "tests/game/LionFixture.h"

namespace {

using engine::AnimParameterKind;

std::string LionsPath() { return std::string(PROWL_SOURCE_DIR) + "/data/lions.toml"; }

// Holds one lion built by BuildLion. The tests reach it through parts, raw pointers into the
// loaded scene, and take the lion's expected figures from spec, so they follow the data file.
struct LionPrefab : LionFixture {
  scenes::prefabs::LionParts parts;
  scenes::prefabs::LionSpec spec;

  // Builds the second lion in the file. The spec is stored before Load, because the scene callback
  // reads it, and more runs after the lion is in place. With active false the lion is built
  // switched off, and the test chooses when to wake it.
  void Build(bool active, const std::function<void(engine::Scene&)>& more = {}) {
    const scenes::prefabs::LionDataResult data = scenes::prefabs::LoadLions(LionsPath());
    ASSERT_TRUE(data.ok()) << data.error;
    spec = data.lions[1];
    Load([&](engine::Scene& s) {
      parts = scenes::prefabs::BuildLion(s, spec, nullptr, active);
      if (more) more(s);
    });
  }
};

// Compares names and kinds as whole sorted lists, so a missing, extra or wrongly typed parameter
// fails while the order of declaration does not matter.
TEST_F(LionPrefab, TheBodyMachineDeclaresExactlyTheLionsParameters) {
  Build(true);
  std::vector<std::pair<std::string, AnimParameterKind>> got;
  for (const engine::AnimParameter& p : parts.body->parameters()) got.emplace_back(p.name, p.kind);
  std::sort(got.begin(), got.end());
  std::vector<std::pair<std::string, AnimParameterKind>> want = {
      {"vertical", AnimParameterKind::Float},      {"horizontal", AnimParameterKind::Float},
      {"Jump", AnimParameterKind::Trigger},        {"Fly", AnimParameterKind::Trigger},
      {"FlyEnd", AnimParameterKind::Bool},         {"ClawAttack", AnimParameterKind::Trigger},
      {"RightAttack", AnimParameterKind::Trigger}, {"LeftAttack", AnimParameterKind::Trigger},
      {"FireAttack", AnimParameterKind::Trigger},  {"Eat", AnimParameterKind::Trigger},
      {"Drink", AnimParameterKind::Trigger},       {"Death", AnimParameterKind::Bool}};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  ASSERT_NE(parts.wings, nullptr);
  ASSERT_EQ(parts.wings->parameters().size(), 1u);
  EXPECT_EQ(parts.wings->parameters()[0].name, "fly");
  EXPECT_EQ(parts.wings->parameters()[0].kind, AnimParameterKind::Bool);
}

// The lion stays switched off, so these checks see what BuildLion wired and not what the
// components set once they run.
TEST_F(LionPrefab, HoldsEveryPartTheControllerNeeds) {
  Build(false);
  BlendTreeController& c = *parts.controller;
  EXPECT_FALSE(parts.root->activeSelf());
  EXPECT_EQ(parts.root->tag(), "Player");
  EXPECT_EQ(parts.root->name(), spec.name);
  ASSERT_NE(parts.pelvis, nullptr);
  EXPECT_EQ(parts.pelvis->name(), "Pelvis");
  EXPECT_EQ(parts.followCube->tag(), "FollowCube");
  EXPECT_LT(parts.followCube->transform().localPosition().z, 0.0f);  // behind the lion
  EXPECT_EQ(c.bodyStateMachine.Get(), parts.body);
  EXPECT_EQ(c._BoxVolume.Get(), parts.feet);
  EXPECT_EQ(c.EnemyDamageBox.Get(), parts.clawBox);
  EXPECT_EQ(c.EnemyFireDamageBox.Get(), parts.fireBox);
  EXPECT_EQ(c.LionJaw.Get(), parts.jaw);
  EXPECT_EQ(c.BraskHealthBar.Get(), parts.healthBar);
  EXPECT_TRUE(c.Wings);
  EXPECT_TRUE(c.FireParticle);
  EXPECT_TRUE(c.flyingparticles);
  EXPECT_TRUE(c.StaminaBar);
  EXPECT_EQ(c.LionDamage, spec.damage);
  EXPECT_FLOAT_EQ(c.MaxStamina, spec.maxStamina);
  EXPECT_FLOAT_EQ(parts.health->MaxHitPoints, spec.hitPoints);
  // Both damage boxes must start switched off and carry a Brask_Bullet. Their tags must differ
  // from the lion's own Player tag and from the Enemy tag of its prey.
  for (engine::Entity* box : {parts.clawBox, parts.fireBox}) {
    EXPECT_FALSE(box->activeSelf());
    EXPECT_NE(box->tag(), "Enemy");
    EXPECT_NE(box->tag(), "Player");
    EXPECT_NE(box->GetComponent<Brask_Bullet>(), nullptr);
  }
  EXPECT_TRUE(parts.feet->isTrigger);
  EXPECT_EQ(parts.feet->mask, scenes::prefabs::LionLayers::kGroundVolume);
  EXPECT_NE(parts.root->GetComponent<engine::AudioSource>(), nullptr);
}

// Instance is empty while the lion is off and becomes this controller after activation and one
// step. The hit of 10 must show the health bar's panel; the huge second hit must set the shared
// EnemyAI::Dead flag and the body machine's Death bool.
TEST_F(LionPrefab, ASwitchedOnLionIsTheLiveLionAndItsDeathIsBound) {
  Build(false);
  EXPECT_FALSE(BlendTreeController::Instance);
  parts.root->SetActive(true);
  Steps(1);
  EXPECT_EQ(BlendTreeController::Instance.Get(), parts.controller);
  EXPECT_EQ(BlendTreeController::CurrentLionDamage, spec.damage);
  EXPECT_FLOAT_EQ(parts.controller->Stamina, spec.maxStamina);
  parts.health->ApplyDamage(10);
  EXPECT_TRUE(parts.healthBar->panel->activeSelf());  // damage refreshes the bar
  parts.health->ApplyDamage(10000);
  EXPECT_TRUE(EnemyAI::Dead);
  EXPECT_TRUE(parts.body->GetBool("Death"));
}

// One attack must cost the zebra spec.damage exactly once. From 100 hit points a damage of 25
// would leave 75, and a second hit from the same swing would leave 50.
TEST_F(LionPrefab, TheClawHitsAnAnimalInFrontAndNeverTheLionItself) {
  Brask_Health* zebra = nullptr;
  EnemyAI::CurrentPlayerDamage = 10;  // would hurt the lion if its own box met it
  Build(true, [&](engine::Scene& s) {
    engine::Entity& z = s.CreateEntity("Zebra");
    z.SetTag("Enemy");
    z.transform().SetPosition({0.0f, 0.0f, 1.8f});
    z.AddComponent<engine::CapsuleCollider>(0.4f, 1.4f, engine::Vec3(0.0f, 0.7f, 0.0f));
    zebra = &z.AddComponent<Brask_Health>();
  });
  parts.root->GetComponent<engine::PhysicsBody>()->useGravity = false;  // no ground here
  Steps(1);
  parts.controller->Attack();
  Seconds(1.0);
  EXPECT_FLOAT_EQ(zebra->HitPoints, 100.0f - static_cast<float>(spec.damage));
  EXPECT_FLOAT_EQ(parts.health->HitPoints, spec.hitPoints);
}

// Follows one flight: standing, take-off, passing a ledge, landing over nothing, touchdown.
// Positions are set directly and gravity is off, so the lion does not change state by falling.
TEST_F(LionPrefab, GroundVolumesMeetOnlyTheFeetBoxWhichIsOffFromTakeOffToTheLandingStart) {
  Build(true, [&](engine::Scene& s) {
    // The ground is centred at -0.5 and 1.2 high, so it reaches at least -0.5 + 0.6 = 0.1 and
    // holds the feet of a lion at y = 0.
    for (float y : {-0.5f, 30.0f}) {
      engine::Entity& g = s.CreateEntity(y < 0 ? "Ground" : "Ledge");
      g.transform().SetPosition({0.0f, y, 0.0f});
      scenes::prefabs::MakeGroundVolume(
          g.AddComponent<engine::TriggerVolume>(engine::Vec3(40.0f, 1.2f, 40.0f)));
    }
  });
  engine::PhysicsBody* body = parts.root->GetComponent<engine::PhysicsBody>();
  body->useGravity = false;
  Steps(2);
  EXPECT_TRUE(parts.controller->IsGrounded);  // standing in the ground volume
  EXPECT_FALSE(parts.controller->IsFlying);

  parts.controller->FlyButton();
  Seconds(0.6);
  parts.root->transform().SetPosition({0.0f, 30.0f, 0.0f});  // through a ledge in flight
  Steps(3);
  EXPECT_TRUE(parts.controller->IsFlying);
  EXPECT_FALSE(parts.controller->IsGrounded);

  parts.root->transform().SetPosition({0.0f, 60.0f, 0.0f});
  parts.controller->FlyButton();  // landing, with nothing below yet
  Steps(3);
  // Starting to land does not end the flight: IsFlying holds until the feet meet a volume, while
  // the landing force is already on.
  EXPECT_TRUE(parts.controller->IsFlying);
  EXPECT_TRUE(parts.controller->applyLandingForce());

  parts.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Clears any speed left from the descent, which could carry the lion out of the ground volume
  // during the two steps.
  body->SetVelocity(engine::Vec3(0.0f));
  Steps(2);
  EXPECT_FALSE(parts.controller->IsFlying);
  EXPECT_TRUE(parts.controller->IsGrounded);
  EXPECT_FALSE(parts.controller->applyLandingForce());
}

TEST(LionData, TheShippedLionsLoadWithTheFirstOneFree) {
  const scenes::prefabs::LionDataResult data = scenes::prefabs::LoadLions(LionsPath());
  ASSERT_TRUE(data.ok()) << data.error;
  ASSERT_GE(data.lions.size(), 3u);
  EXPECT_EQ(data.lions[0].price, 0);
  // Prices are compared with the previous lion, so they must rise strictly; coats and names are
  // compared with the first lion's alone.
  for (size_t i = 1; i < data.lions.size(); ++i) {
    EXPECT_GT(data.lions[i].price, data.lions[i - 1].price);
    EXPECT_NE(data.lions[i].coat, data.lions[0].coat);
    EXPECT_NE(data.lions[i].name, data.lions[0].name);
  }
}

struct BadData {
  const char* text;
  const char* message;  // the error must hold this
};

class LionDataErrors : public ::testing::TestWithParam<BadData> {};

// A failed parse must return no lions at all. The message is matched as a substring, so a row can
// leave out what it does not pin, such as the line number of a missing field.
TEST_P(LionDataErrors, NameFileLineAndField) {
  const scenes::prefabs::LionDataResult r = scenes::prefabs::ParseLions(GetParam().text, "lions.toml");
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.lions.empty());
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

constexpr const char* kGood =
    "name = \"A\"\nprice = 0\ncoat = \"#112233\"\nmane = \"#445566\"\nwings = \"#778899\"\n"
    "max_stamina = 100\nstamina_drain = 10\nflight_speed = 12\nclimb_factor = 10\ndamage = 25\n"
    "hit_points = 100\nwalk_speed = 1.8\nrun_speed = 7\n";
constexpr const char* kDisplay =
    "[lion.display]\nwalk = 1\nrun = 2\njump = 3\nhealth = 4\nwalk_bar = 0.1\nrun_bar = 0.2\njump_bar = 0.3\n"
    "health_bar = 0.4\n";

// The display table goes last because in TOML the keys after its header belong to it; an extra
// field placed there would not be the lion's.
std::string Lion(const std::string& fields, bool display = true) {
  return "[[lion]]\n" + fields + (display ? kDisplay : "");
}
const std::string kNoDamage =
    Lion(std::string(kGood).replace(std::string(kGood).find("damage = 25\n"), 12, ""));
// BadData keeps raw pointers into these strings, so they need static storage. The table below
// picks them by index, so their order matters.
const std::string kText[] = {
    Lion(std::string(kGood) + "speed = 3\n"),
    kNoDamage,
    Lion(std::string(kGood), false),
    Lion(std::string(kGood) + "size = 9\n"),
    "[[lion]]\nname = \"A\"\nprice = -5\n",
    "[[lion]\nname = 1",
    "[other]\n",
};

// The size row expects a value error where the speed row expects an unknown field: size is a known
// field and 9 is outside what it accepts. Row 5 is malformed TOML, while row 6 parses but holds no
// lion.
INSTANTIATE_TEST_SUITE_P(Table, LionDataErrors,
                         ::testing::Values(BadData{kText[0].c_str(),
                                                   "lions.toml:15: lion[0].speed: unknown field"},
                                           BadData{kText[1].c_str(), "lion[0].damage: missing"},
                                           BadData{kText[2].c_str(), "lion[0].display: missing"},
                                           BadData{kText[3].c_str(), "lions.toml:15: lion[0].size: must be"},
                                           BadData{kText[4].c_str(), "lions.toml:3: lion[0].price: must be"},
                                           BadData{kText[5].c_str(), "lions.toml:1:"},
                                           BadData{kText[6].c_str(), "lion: at least one"}));

// Replacing the 7 characters of #112233 inside the quotes keeps the TOML valid, so the error must
// come from the colour check.
TEST(LionData, ABadColourNamesItsField) {
  std::string fields(kGood);
  fields.replace(fields.find("#112233"), 7, "tawny");
  const scenes::prefabs::LionDataResult r = scenes::prefabs::ParseLions(Lion(fields), "lions.toml");
  EXPECT_NE(r.error.find("lions.toml:4: lion[0].coat: must be a colour"), std::string::npos) << r.error;
}

}  // namespace
