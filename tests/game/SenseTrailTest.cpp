// The sense view's trail without a navigation mesh: a straight line from the lion to
// the target's feet in short even steps, each on the ground (or on the water) and
// lifted clear of it, and never more points than the band may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/sense/SenseTrail.h"
#include "platform/core/TerrainData.h"

namespace {

// A 200 m square rising 1 m every 10 m eastwards, its western quarter under water.
engine::TerrainData Slope() {
  engine::TerrainData t;
  t.samplesX = t.samplesZ = 21;
  t.cellSize = 10.0f;
  t.origin = {-100.0f, 0.0f, -100.0f};
  t.heights.resize(21 * 21);
  for (int z = 0; z < 21; ++z) {
    for (int x = 0; x < 21; ++x) t.heights[static_cast<size_t>(z * 21 + x)] = static_cast<float>(x) - 10.0f;
  }
  t.waterLevel = -5.0f;
  return t;
}

struct TrailCase {
  const char* name;
  engine::Vec3 from, to;
  bool withTerrain;
};

struct SenseTrailTable : ::testing::TestWithParam<TrailCase> {};

TEST_P(SenseTrailTable, StraightLineOfEvenStepsOnTheGround) {
  const TrailCase& c = GetParam();
  const engine::TerrainData terrain = Slope();
  std::vector<engine::Vec3> corners, points;
  SenseTrail::Plan(nullptr, c.withTerrain ? &terrain : nullptr, c.from, c.to, corners, points);
  ASSERT_GE(points.size(), 2u);
  EXPECT_LE(points.size(), static_cast<size_t>(SenseTrail::kMaxPoints));
  EXPECT_NEAR(points.front().x, c.from.x, 1e-3f);
  EXPECT_NEAR(points.front().z, c.from.z, 1e-3f);
  EXPECT_NEAR(points.back().x, c.to.x, 1e-3f);
  EXPECT_NEAR(points.back().z, c.to.z, 1e-3f);
  const float length = std::hypot(c.to.x - c.from.x, c.to.z - c.from.z);
  const float step = std::max(SenseTrail::kStep, length / static_cast<float>(SenseTrail::kMaxPoints - 1));
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Vec3& p = points[i];
    if (i > 0) {
      const float d = std::hypot(p.x - points[i - 1].x, p.z - points[i - 1].z);
      EXPECT_LE(d, step * 1.34f + 1e-3f) << i;
      if (length > step) {
        EXPECT_GT(d, step * 0.3f - 1e-3f) << i;
      }
    }
    if (c.withTerrain && terrain.Contains(p.x, p.z)) {
      const float ground = std::max(terrain.HeightAt(p.x, p.z), terrain.waterLevel);
      EXPECT_NEAR(p.y, ground + SenseTrail::kLift, 1e-3f) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SenseTrailTable,
                         ::testing::Values(TrailCase{"Short", {0, 0, 0}, {4, 0, 3}, true},
                                           TrailCase{"UpTheSlope", {-20, 0, 0}, {60, 0, 10}, true},
                                           TrailCase{"AcrossTheWater", {-90, 0, -30}, {-20, 0, 40}, true},
                                           // Longer than the band holds at the usual step: the steps grow.
                                           TrailCase{"FarAway", {-90, 0, -90}, {900, 0, 700}, true},
                                           TrailCase{"NoGroundKnown", {0, 2, 0}, {30, 8, 0}, false},
                                           TrailCase{"TargetUnderfoot", {5, 0, 5}, {5.2f, 0, 5.1f}, true}),
                         [](const ::testing::TestParamInfo<TrailCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
