/*
 * Builds navigation meshes from a small test world and checks them through the queries a game
 * would make: nearest point, path and ground height. The fixture puts a ready mesh into a scene's
 * navigation service, while tests that need altered terrain build their own. Spoiled terrain must
 * be refused with a logged message, whereas a single broken obstacle is merely left out. Those
 * tests read the shared in-memory log, so they clear it just before building. The last test checks
 * the adapter that passes Recast's own messages to the same log.
 */
#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "platform/core/Log.h"

using engine::Vec3;

namespace {

class NavMeshBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = &navtest::LoadScene([](engine::Scene&) {});
    nav_ = &scene_->Service<engine::NavigationService>();
    nav_->SetNavMesh(navtest::WorldMesh());
  }
  engine::Scene* scene_ = nullptr;
  engine::NavigationService* nav_ = nullptr;
};

TEST_F(NavMeshBuilderTest, BuildsWalkableGroundAndReportsProgress) {
  engine::LoadProgress progress;
  auto mesh = engine::NavMeshBuilder::Build(navtest::MakeWorld(), {}, progress, "test world");
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);
  EXPECT_GT(mesh->tileCount(), 0);
  EXPECT_FLOAT_EQ(progress.Get(), 1.0f);
  // The build reports its size and time in the log.
  bool reported = false;
  // Both parts must be in one line: rfind with position 0 tests that the line starts with the
  // prefix, and the second search finds the timing.
  for (const std::string& line : engine::Log::Lines()) {
    reported =
        reported || (line.rfind("navmesh test world: ", 0) == 0 && line.find(" ms on ") != std::string::npos);
  }
  EXPECT_TRUE(reported);
  // The query point hangs 3 m above the ground; the answer must keep its x and z and drop to the
  // surface, within 0.3 m of height 0.
  auto p = nav_->FindNearestPoint({5, 3, 5});
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 5.0f, 0.01f);
  EXPECT_NEAR(p->z, 5.0f, 0.01f);
  EXPECT_NEAR(p->y, 0.0f, 0.3f);
}

struct BlockedPoint {
  const char* what;
  Vec3 inside;
  // Nearest walkable point must be at least this far from `centre` (sideways).
  Vec3 centre;
  float clearance;
};

// Takes WithParamInterface rather than TestWithParam, because the latter would bring in
// ::testing::Test a second time beside the fixture's own.
class NavMeshBlockedTest : public NavMeshBuilderTest, public ::testing::WithParamInterface<BlockedPoint> {};

TEST_P(NavMeshBlockedTest, NearestPointLiesOutsideWithAgentClearance) {
  const BlockedPoint& b = GetParam();
  auto p = nav_->FindNearestPoint(b.inside);
  ASSERT_TRUE(p.has_value()) << b.what;
  // Height is left out of the distance, so a drop such as the lake bed cannot count as clearance.
  const float dx = p->x - b.centre.x, dz = p->z - b.centre.z;
  EXPECT_GE(std::sqrt(dx * dx + dz * dz), b.clearance)
      << b.what << " nearest (" << p->x << ", " << p->z << ")";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, NavMeshBlockedTest,
                         ::testing::Values(BlockedPoint{"rock", {20, 0, 60}, {20, 0, 60}, 3.4f},
                                           BlockedPoint{"tree", {15, 0, 15}, {15, 0, 15}, 0.8f},
                                           // Lake: x 55..70; its middle row is 7.5 m from the shore.
                                           BlockedPoint{
                                               "lake", {62.5f, -2, 17.5f}, {62.5f, 0, 17.5f}, 6.0f}));

TEST_F(NavMeshBuilderTest, WallIsNotWalkable) {
  // Every point of the path from one side of the wall to the other keeps clear of it.
  std::vector<Vec3> corners;
  // The ends are 20 m apart in a straight line. Passing a point 10 m to the side of the middle
  // takes 2 * sqrt(10² + 10²), about 28.3 m, hence the 28 m floor below.
  ASSERT_TRUE(nav_->CalculatePath({30, 0, 40}, {50, 0, 40}, corners));
  // Two corners would be a straight line through the wall; a detour needs at least one bend
  // between start and end.
  ASSERT_GE(corners.size(), 3u);
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += engine::math::Distance(corners[i - 1], corners[i]);
  EXPECT_GT(length, 28.0f);  // around the 20 m wall, not through it
  EXPECT_NEAR(corners.back().x, 50.0f, 0.1f);
  EXPECT_NEAR(corners.back().z, 40.0f, 0.1f);
}

TEST_F(NavMeshBuilderTest, SampleHeightFollowsTheTerrain) {
  auto h = nav_->SampleHeight(62.5f, 17.5f);
  ASSERT_TRUE(h.has_value());
  EXPECT_NEAR(*h, -2.0f, 0.01f);
  // A place off the terrain gives an empty result, not a height of zero.
  EXPECT_FALSE(nav_->SampleHeight(-50, -50).has_value());
}

struct BadTerrain {
  const char* what;
  std::function<void(engine::TerrainData&)> spoil;
  const char* message;
};

// Each case spoils its own new copy of the world, so no damage carries over to the next one.
class NavMeshBadDataTest : public ::testing::TestWithParam<BadTerrain> {};

TEST_P(NavMeshBadDataTest, RefusesWithAMessageNamingTheField) {
  engine::TerrainData t = navtest::MakeWorld();
  GetParam().spoil(t);
  engine::Log::ClearMemory();
  engine::LoadProgress progress;
  EXPECT_EQ(engine::NavMeshBuilder::Build(t, {}, progress, "bad world"), nullptr);
  EXPECT_GT(engine::Log::CountOf(GetParam().message), 0u) << GetParam().what;
}

// The numbers follow from an 81 x 81 grid: 81 * 81 = 6561 heights, and index 82 = 1 * 81 + 1 is
// x=1, z=1. With samplesX set to 1 the height count no longer matches either, so the message
// expected there requires the grid size to be checked before the count.
INSTANTIATE_TEST_SUITE_P(
    Terrain, NavMeshBadDataTest,
    ::testing::Values(
        BadTerrain{"short heights", [](engine::TerrainData& t) { t.heights.resize(10); },
                   "navmesh bad world: terrain heights has 10 values, samplesX*samplesZ is 6561"},
        BadTerrain{"nan height", [](engine::TerrainData& t) { t.heights[82] = std::nanf(""); },
                   "navmesh bad world: terrain heights[82] (x=1, z=1) is not a number"},
        BadTerrain{"no samples", [](engine::TerrainData& t) { t.samplesX = 1; },
                   "navmesh bad world: terrain needs at least 2x2 samples (samplesX=1, samplesZ=81)"}));

TEST(NavMeshBuilderObstacles, BrokenObstacleIsLeftOutWithAWarning) {
  engine::TerrainData t = navtest::MakeWorld();
  t.obstacles[1].halfExtents.x = -1.0f;
  engine::Log::ClearMemory();
  // No name is passed, so the default one, "navmesh", follows the fixed prefix; that is why the
  // expected message has the word twice.
  EXPECT_NE(engine::NavMeshBuilder::Build(t), nullptr);
  EXPECT_TRUE(
      engine::Log::Contains("navmesh navmesh: obstacles[1] (rock) has a broken position or size; left out"));
}

TEST(NavMeshBuilderObstacles, RotatedBoxBlocksAlongItsYaw) {
  // A long box turned 90 degrees lies along X instead of Z.
  engine::TerrainData t = navtest::MakeWorld();
  // Only one obstacle is kept, so nothing else in the world can push the nearest points aside.
  t.obstacles.resize(1);
  t.obstacles[0].center = {40, 0, 40};
  t.obstacles[0].halfExtents = {1, 1.5f, 10};
  t.obstacles[0].yawDegrees = 90.0f;
  auto mesh = engine::NavMeshBuilder::Build(t);
  ASSERT_NE(mesh, nullptr);
  engine::Scene& s = navtest::LoadScene([](engine::Scene&) {});
  auto& nav = s.Service<engine::NavigationService>();
  nav.SetNavMesh(mesh);
  // Turned by 90 degrees, the box covers x 30..50 and z 39..41, so this point is inside it. The
  // nearest way out is over a long side: 1 m of half width plus at least 0.4 m of clearance makes
  // the 1.4 below.
  auto across = nav.FindNearestPoint({48, 0, 40}, 5.0f);  // inside the turned box
  ASSERT_TRUE(across.has_value());
  EXPECT_GE(std::abs(across->z - 40.0f), 1.4f);
  // Unturned, the box would cover z 30..50 around x = 40 and block this point; it must come back
  // unmoved.
  auto free = nav.FindNearestPoint({40, 0, 48}, 5.0f);  // where the unturned box was
  ASSERT_TRUE(free.has_value());
  EXPECT_NEAR(free->z, 48.0f, 0.01f);
}

}  // namespace

#include "platform/nav/RecastLogContext.h"

namespace {

TEST(RecastLogContextTest, LibraryMessagesReachTheLogWithTheirTile) {
  engine::Log::ClearMemory();
  engine::RecastLogContext ctx("level 3");
  // The tile set here goes into the prefix of both messages that follow.
  ctx.SetTile(2, 5);
  ctx.log(RC_LOG_ERROR, "rcBuildPolyMesh: Too many vertices %d.", 70000);
  ctx.log(RC_LOG_WARNING, "rcBuildContours: Bad outline for region %d.", 4);
  EXPECT_TRUE(engine::Log::Contains("Recast [level 3 tile 2,5]: rcBuildPolyMesh: Too many vertices 70000."));
  EXPECT_TRUE(engine::Log::Contains("Recast [level 3 tile 2,5]: rcBuildContours: Bad outline for region 4."));
}

}  // namespace
