// Heightfield ground: bodies land and rest on it at the right height, game-driven
// bodies slide along it, and the ground queries agree with its triangles.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using engine::Entity;
using engine::PhysicsBody;
using engine::Vec3;

namespace {

enum class Shape { Capsule, Sphere, Box };

struct LandingCase {
  const char* name;
  float groundHeight;
  float rise;  // metres per metre along +X
  Shape shape;
  Vec3 dropAt;
};

class Landing : public PhysicsFixture, public ::testing::WithParamInterface<LandingCase> {};

// Every shape is built with its lowest point at the entity's origin, so a resting
// entity stands at the ground height (plus, on a slope, the gap under a round bottom).
TEST_P(Landing, RestsOnTheGroundAtTheRightHeight) {
  const LandingCase& c = GetParam();
  auto terrain = Ground(100, c.groundHeight, c.rise);
  MakeGround(terrain);
  Entity& e = Make("Animal", c.dropAt);
  auto& body = e.AddComponent<PhysicsBody>();
  body.mass = 80.0f;
  body.freezeRotation = true;
  float roundRadius = 0.0f;
  switch (c.shape) {
    case Shape::Capsule:
      e.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
      roundRadius = 0.5f;
      break;
    case Shape::Sphere:
      e.AddComponent<engine::SphereCollider>(0.4f, Vec3(0, 0.4f, 0));
      roundRadius = 0.4f;
      break;
    case Shape::Box:
      e.AddComponent<engine::BoxCollider>(Vec3(1, 1, 2), Vec3(0, 0.5f, 0));
      break;
  }
  Steps(200);  // four seconds: fallen and settled
  const Vec3 p = e.transform().position();
  const float cosSlope = 1.0f / std::sqrt(1.0f + c.rise * c.rise);
  const float expected = terrain->HeightAt(p.x, p.z) + roundRadius * (1.0f / cosSlope - 1.0f);
  EXPECT_NEAR(p.y, expected, 0.03f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(p.x, c.dropAt.x, 0.1f) << "friction holds it on a gentle slope";
  EXPECT_NEAR(e.transform().eulerAngles().x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Landing,
    ::testing::Values(LandingCase{"CapsuleOnFlat", 2.0f, 0.0f, Shape::Capsule, Vec3(3.3f, 10, 4.7f)},
                      LandingCase{"SphereOnFlat", -5.0f, 0.0f, Shape::Sphere, Vec3(-7, 3, 12)},
                      LandingCase{"BoxOnFlat", 0.0f, 0.0f, Shape::Box, Vec3(0.5f, 4, 0.5f)},
                      LandingCase{"CapsuleOnSlope", 1.0f, 0.2f, Shape::Capsule, Vec3(2.2f, 25, -6)},
                      LandingCase{"SphereOnSlope", 0.0f, 0.15f, Shape::Sphere, Vec3(-10, 10, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, LandingReportsOneCollisionWithTheGround) {
  MakeGround(Ground(20, 0.0f, 0.0f, Vec3(-10, 0, -10))).AddComponent<ContactRecorder>();
  Entity& e = Make("Lion", Vec3(0, 3, 0), "Player");
  e.AddComponent<PhysicsBody>().freezeRotation = true;
  e.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
  e.AddComponent<ContactRecorder>();
  Steps(150);
  EXPECT_EQ(ContactLog(), (std::vector<std::string>{"Terrain hit Lion/Player", "Lion hit Terrain/Ground"}));
}

// A creature driven by setting its velocity each step (as game code does) walks up and
// down the slope on the ground and stays upright.
TEST_F(PhysicsFixture, BodyDrivenByVelocitySlidesAlongTheGround) {
  auto terrain = Ground(100, 0.0f, 0.0f);
  // Hills: heights rise and fall along X.
  for (int z = 0; z < terrain->samplesZ; ++z) {
    for (int x = 0; x < terrain->samplesX; ++x) {
      terrain->heights[static_cast<size_t>(z * terrain->samplesX + x)] =
          2.0f * std::sin(0.15f * static_cast<float>(x));
    }
  }
  MakeGround(terrain);
  Entity& e = Make("Deer", Vec3(-20, terrain->HeightAt(-20, 0) + 0.05f, 0));
  auto& body = e.AddComponent<PhysicsBody>();
  body.mass = 60.0f;
  body.freezeRotation = true;
  e.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
  struct Walker : engine::Component {
    void FixedUpdate() override {
      auto* b = GetComponent<PhysicsBody>();
      b->SetVelocity(Vec3(4.0f, b->velocity().y, 0.0f));
    }
  };
  e.AddComponent<Walker>();
  float worstGap = 0.0f;
  for (int i = 0; i < 250; ++i) {  // five seconds: about 20 m over two hills
    Steps(1);
    const Vec3 p = e.transform().position();
    worstGap = std::max(worstGap, std::abs(p.y - terrain->HeightAt(p.x, p.z)));
  }
  const Vec3 p = e.transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1.0f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_LT(worstGap, 0.15f) << "stays on the ground";
  EXPECT_NEAR(e.transform().eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsFixture, GroundHeightFollowsTheTriangles) {
  // One raised corner: each cell is split along the diagonal from (x, z) to (x+1, z+1).
  auto terrain = std::make_shared<engine::TerrainData>();
  terrain->samplesX = terrain->samplesZ = 2;
  terrain->cellSize = 4.0f;
  terrain->origin = Vec3(10, 1, 20);
  terrain->heights = {0, 0, 0, 2};  // (x=1, z=1) raised
  MakeGround(terrain);
  Steps(1);
  float h = 0;
  ASSERT_TRUE(world().GroundHeight(12, 22, h));
  EXPECT_NEAR(h, 1.0f + 1.0f, 1e-3f);  // the cell centre lies on the split
  ASSERT_TRUE(world().GroundHeight(11, 23, h));
  EXPECT_NEAR(h, 1.0f + 0.5f, 1e-3f);  // triangle (0,0)(0,1)(1,1): h = 2 * x/4 at x=1
  ASSERT_TRUE(world().GroundHeight(13, 21, h));
  EXPECT_NEAR(h, 1.0f + 0.5f, 1e-3f);  // triangle (0,0)(1,1)(1,0): h = 2 * z/4 at z=1
  EXPECT_FALSE(world().GroundHeight(0, 0, h));
  EXPECT_EQ(world().GroundHeightOr(0, 0, -7.0f), -7.0f);
}

TEST_F(PhysicsFixture, GroundHeightIgnoresBodiesAndTriggers) {
  MakeGround(Ground(20, 1.0f, 0.0f, Vec3(-10, 0, -10)));
  Entity& v = Make("Water", Vec3(0, 1.5f, 0), "Water");
  v.AddComponent<engine::TriggerVolume>(Vec3(4, 1, 4));
  Entity& a = Make("Deer", Vec3(0, 3, 0));
  a.AddComponent<PhysicsBody>().useGravity = false;
  a.AddComponent<engine::BoxCollider>(Vec3(1));
  Entity& rock = Make("Rock", Vec3(5, 2, 5));
  rock.AddComponent<engine::BoxCollider>(Vec3(2));
  Steps(1);
  EXPECT_NEAR(world().GroundHeightOr(0, 0, -1), 1.0f, 1e-3f);
  EXPECT_NEAR(world().GroundHeightOr(5, 5, -1), 3.0f, 1e-3f);  // static rocks count as ground
}

TEST_F(PhysicsFixture, BrokenTerrainIsReportedAndLeftOut) {
  auto terrain = Ground(4, 0.0f);
  terrain->heights.pop_back();
  MakeGround(terrain);
  Steps(1);
  EXPECT_TRUE(
      engine::Log::Contains("physics: Terrain HeightfieldCollider: terrain has 24 heights for 5 x 5 samples "
                            "of 1.000000 m; it stays out of "
                            "the world"));
  float h;
  EXPECT_FALSE(world().GroundHeight(-48, -48, h));
}

}  // namespace

namespace {

struct PoseCase {
  const char* name;
  float rise;         // ground slope along +X
  Vec3 start;         // entity start, relative to the ground under it
  float rollDegrees;  // about Z: 90 lays a capsule on its side
  bool frozen;
  bool twoLegs;          // capsules on two child entities instead of one on the body
  float expectCentreUp;  // expected height of the entity above the ground when settled
};

class GroundPoses : public PhysicsFixture, public ::testing::WithParamInterface<PoseCase> {};

// The creature-on-ground contacts in the poses they meet: upright, lying on a side,
// standing on legs made of child capsules, and sunk into the ground by a teleport.
TEST_P(GroundPoses, SettleOnTheGround) {
  const PoseCase& c = GetParam();
  auto terrain = Ground(100, 0.0f, c.rise);
  MakeGround(terrain);
  const Vec3 at(c.start.x, terrain->HeightAt(c.start.x, c.start.z) + c.start.y, c.start.z);
  Entity& e = Make("Animal", at);
  e.transform().SetEulerAngles(Vec3(0, 0, c.rollDegrees));
  auto& body = e.AddComponent<PhysicsBody>();
  body.freezeRotation = c.frozen;
  body.mass = 50.0f;
  if (c.twoLegs) {
    for (float dz : {-0.6f, 0.6f}) {
      Make("Leg", Vec3(0, 0.5f, dz), "Untagged", &e).AddComponent<engine::CapsuleCollider>(0.2f, 1.0f);
    }
  } else {
    e.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f);  // centred on the entity
  }
  Steps(250);
  const Vec3 p = e.transform().position();
  EXPECT_NEAR(p.y - terrain->HeightAt(p.x, p.z), c.expectCentreUp, 0.04f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.02f);
  // A free capsule on its side may keep rolling from the landing; frozen ones stop.
  if (c.frozen) {
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroundPoses,
    ::testing::Values(PoseCase{"UprightCapsule", 0.0f, Vec3(1, 3, 1), 0, true, false, 0.8f},
                      PoseCase{"LyingCapsule", 0.0f, Vec3(1.3f, 2, 0.7f), 90, false, false, 0.3f},
                      // Frozen level on a slope: it rests on its uphill end, 0.5 m up the 0.1 slope.
                      PoseCase{"LyingCapsuleOnSlope", 0.1f, Vec3(-3, 2, 2), 90, true, false,
                               0.3f * std::sqrt(1.01f) + 0.05f},
                      PoseCase{"SunkInByATeleport", 0.0f, Vec3(0.5f, 0.3f, 0.5f), 0, true, false, 0.8f},
                      PoseCase{"StandingOnTwoLegs", 0.0f, Vec3(2, 0.5f, -1), 0, true, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The level's "Ground" volume: a second, trigger heightfield on the ground entity that
// only the lion's feet box meets. Landing reports one entry; a flight (feet box off,
// up in the air, back on) reports a fresh one on touching down, and nothing before.
TEST_F(PhysicsFixture, FeetBoxEntersTheGroundVolumeOncePerLanding) {
  constexpr uint32_t kFeet = 1u << 5, kGroundVolume = 1u << 6;
  auto terrain = Ground(40, 0.0f, 0.05f, Vec3(-20, 0, -20));
  Entity& ground = MakeGround(terrain);
  auto& volume = ground.AddComponent<engine::HeightfieldCollider>(terrain);
  volume.isTrigger = true;
  volume.meetsTriggers = true;
  volume.layer = kGroundVolume;
  volume.mask = kFeet;
  Entity& lion = Make("Lion", Vec3(0, 3, 0), "Player");
  auto& body = lion.AddComponent<PhysicsBody>();
  body.freezeRotation = true;
  body.mass = 200.0f;
  lion.AddComponent<engine::CapsuleCollider>(0.5f, 1.8f, Vec3(0, 0.9f, 0));
  lion.AddComponent<ContactRecorder>();
  Entity& feetEntity = Make("Feet", Vec3(0, 0.1f, 0), "Untagged", &lion);
  auto& feet = feetEntity.AddComponent<engine::BoxCollider>(Vec3(0.8f, 0.3f, 1.2f));
  feet.isTrigger = true;
  feet.layer = kFeet;
  feet.mask = kGroundVolume;
  feetEntity.AddComponent<ContactRecorder>();

  auto sorted = [] {
    std::vector<std::string> v = ContactLog();
    std::sort(v.begin(), v.end());
    return v;
  };
  Steps(150);
  EXPECT_EQ(sorted(), (std::vector<std::string>{"Feet enter Terrain/Ground", "Lion enter Terrain/Ground",
                                                "Lion hit Terrain/Ground"}));
  ContactLog().clear();
  // Take-off: feet box off, up into the air; landing starts: feet box back on, high up.
  feet.SetEnabled(false);
  lion.transform().TranslateWorld(Vec3(0, 12, 0));
  Steps(5);
  feet.SetEnabled(true);
  Steps(10);
  EXPECT_TRUE(ContactLog().empty()) << "nothing while still in the air";
  Steps(150);
  EXPECT_EQ(sorted(), (std::vector<std::string>{"Feet enter Terrain/Ground", "Lion enter Terrain/Ground",
                                                "Lion hit Terrain/Ground"}));
}

}  // namespace

namespace {

// A trigger box against the "Ground" volume on planar ground (flat, sloped, turned), the
// box turned and tilted, placed by its lowest point's gap to the surface: a touch
// begins the overlap, it goes on while the box stays within the contact breaking
// distance (about 2 cm for this box), ends when the box is clear, and a box buried
// wholly under the surface meets no triangle.
struct GroundVolumeCase {
  const char* name;
  float rise;       // of the ground, metres per metre along its own +X
  float groundYaw;  // degrees
  Vec3 boxEuler;    // degrees
};

class GroundVolumeOverlap : public PhysicsFixture, public ::testing::WithParamInterface<GroundVolumeCase> {};

TEST_P(GroundVolumeOverlap, BeginsOnATouchAndEndsWhenClear) {
  const GroundVolumeCase& c = GetParam();
  constexpr uint32_t kFeet = 1u << 5, kGroundVolume = 1u << 6;
  const Vec3 origin(-20, 0, -20);
  const float height = 0.5f;
  Entity& ground = Make("Terrain", Vec3(0.0f), "Ground");
  ground.transform().SetEulerAngles(Vec3(0, c.groundYaw, 0));
  auto terrain = Ground(40, height, c.rise, origin);
  // A post at a far corner, so the field's bounds stand tall round the box and the
  // library's broadphase pairs them at every placement.
  terrain->heights.back() += 5.0f;
  auto& volume = ground.AddComponent<engine::HeightfieldCollider>(terrain);
  volume.isTrigger = true;
  volume.meetsTriggers = true;
  volume.layer = kGroundVolume;
  volume.mask = kFeet;

  const Vec3 half(0.3f, 0.2f, 0.8f), at(1.5f, 0.0f, -2.0f);
  // Held up by the test, as the lion's body carries its feet box.
  Entity& lion = Make("Lion", at);
  auto& body = lion.AddComponent<PhysicsBody>();
  body.useGravity = false;
  body.freezeRotation = true;
  lion.AddComponent<engine::SphereCollider>(0.1f, Vec3(0, 3, 0));
  Entity& feet = Make("Feet", Vec3(0.0f), "Untagged", &lion);
  feet.transform().SetEulerAngles(c.boxEuler);
  auto& box = feet.AddComponent<engine::BoxCollider>(2.0f * half);
  box.isTrigger = true;
  box.layer = kFeet;
  box.mask = kGroundVolume;
  feet.AddComponent<ContactRecorder>();

  // The surface plane in the world; the box is rounded by its 4 cm margin around a core.
  const engine::Quat groundTurn = ground.transform().rotation();
  const Vec3 normal = groundTurn * glm::normalize(Vec3(-c.rise, 1.0f, 0.0f));
  const Vec3 onPlane = groundTurn * Vec3(origin.x, height, origin.z);
  const float margin = 0.04f;
  const Vec3 core = half - Vec3(margin);
  float gapAtZero = 1e9f;  // with the box's centre at y = 0
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? core.x : -core.x, i & 2 ? core.y : -core.y, i & 4 ? core.z : -core.z);
    const Vec3 p = Vec3(at.x, 0.0f, at.z) + feet.transform().rotation() * corner;
    gapAtZero = std::min(gapAtZero, glm::dot(normal, p - onPlane) - margin);
  }
  auto place = [&](float gap) {
    lion.transform().SetPosition(Vec3(at.x, (gap - gapAtZero) / normal.y, at.z));
    Steps(2);
    std::vector<std::string> log = ContactLog();
    ContactLog().clear();
    return log;
  };
  using Log = std::vector<std::string>;
  const Log none, enter{"Feet enter Terrain/Ground"}, exit{"Feet exit Terrain/Ground"};
  EXPECT_EQ(place(0.008f), none) << "near but never touched";
  EXPECT_EQ(place(-0.03f), enter);
  EXPECT_EQ(place(0.008f), none) << "lifted within the breaking distance";
  EXPECT_EQ(place(0.05f), exit);
  EXPECT_EQ(place(-0.005f), enter);
  EXPECT_EQ(place(-2.5f), exit) << "wholly under the surface";
  EXPECT_EQ(place(-0.2f), enter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroundVolumeOverlap,
    ::testing::Values(GroundVolumeCase{"FlatGround", 0.0f, 0.0f, Vec3(0.0f)},
                      GroundVolumeCase{"SlopeUnderATurnedTiltedBox", 0.3f, 0.0f, Vec3(0.0f, 35.0f, 10.0f)},
                      GroundVolumeCase{"TurnedSlope", 0.2f, 60.0f, Vec3(0.0f, -20.0f, 0.0f)},
                      GroundVolumeCase{"SteepTurnedSlopeBoxPitched", 0.8f, -130.0f,
                                       Vec3(15.0f, 80.0f, 0.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
