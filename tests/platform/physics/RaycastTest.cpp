// Rays: the nearest collider along the ray, with its entity, skipping triggers unless
// asked and honouring the layer mask; a compound body answers with the part it hit.
#include "PhysicsFixture.h"

using engine::Entity;
using engine::RaycastHit;
using engine::Vec3;

namespace {

// Casts rays through one small fixed scene and checks each hit against a table of expected
// entities and distances. RayScene lays out the ground, a box, a trigger and a kinematic body with
// a child collider, then runs one frame; Rays plays one RayCase row against a newly built scene.
// The expected distances follow from the sizes and positions set here, so moving a shape means
// working the rows out again.
struct RayScene : PhysicsFixture {
  void SetUp() override {
    PhysicsFixture::SetUp();
    MakeGround(Ground(40, 0.0f, 0.0f, Vec3(-20, 0, -20)));
    // Two units across around z = 5, so the near face is at z = 4. Bit 2 is the one the
    // MaskSkipsTheRock row clears.
    Make("Rock", Vec3(0, 1, 5)).AddComponent<engine::BoxCollider>(Vec3(2)).layer = 1u << 2;
    Make("Water", Vec3(0, 1, 2), "Water").AddComponent<engine::TriggerVolume>(Vec3(2));
    Entity& lion = Make("Lion", Vec3(0, 0, 10), "Player");
    lion.AddComponent<engine::PhysicsBody>().isKinematic = true;
    lion.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
    // Placed relative to the lion: world centre (0, 1.5, 11). A ray from x = 5 along -X meets the
    // sphere at x = 0.4, hence 4.6.
    Make("Head", Vec3(0, 1.5f, 1), "Untagged", &lion).AddComponent<engine::SphereCollider>(0.4f);
    Steps(1);
  }
};

struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  bool triggers;
  const char* expectEntity;  // nullptr: no hit
  float expectDistance;
};

class Rays : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, FindTheNearestCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // The distance doesn't scale with the direction's length: the row with direction (0, 0, 3) still
  // expects 4.
  const bool found = world().Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
  if (!c.expectEntity) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  ASSERT_NE(hit.entity, nullptr);
  EXPECT_EQ(hit.entity->name(), c.expectEntity);
  EXPECT_NEAR(hit.distance, c.expectDistance, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
}

constexpr uint32_t kAll = engine::PhysicsLayers::kAll;

INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{"DownOntoTheGround", Vec3(-10, 5, -10), Vec3(0, -1, 0), 20, kAll, false, "Terrain", 5},
        RayCase{"ThroughTheWaterOntoTheRock", Vec3(0, 1, 0), Vec3(0, 0, 3), 20, kAll, false, "Rock", 4},
        RayCase{"TriggersWhenAsked", Vec3(0, 1, 0), Vec3(0, 0, 1), 20, kAll, true, "Water", 1},
        RayCase{"MaskSkipsTheRock", Vec3(0, 1, 0), Vec3(0, 0, 1), 20, ~(1u << 2), false, "Lion", 9.5f},
        RayCase{"TooShort", Vec3(0, 1, 0), Vec3(0, 0, 1), 3.5f, kAll, false, nullptr, 0},
        RayCase{"PartOfACompound", Vec3(5, 1.5f, 11), Vec3(-1, 0, 0), 20, kAll, false, "Head", 4.6f},
        RayCase{"NoDirection", Vec3(0, 1, 0), Vec3(0), 20, kAll, false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
