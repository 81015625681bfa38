#include <gtest/gtest.h>

#include <cstring>

#include "scenes/world/SharedSavanna.h"

namespace {

// Everything a scene reads of a world, compared bit for bit.
void ExpectSameWorld(const scenes::SavannaWorld& a, const scenes::SavannaWorld& b) {
  const engine::TerrainData& ta = *a.terrain;
  const engine::TerrainData& tb = *b.terrain;
  ASSERT_EQ(ta.samplesX, tb.samplesX);
  ASSERT_EQ(ta.samplesZ, tb.samplesZ);
  ASSERT_EQ(ta.heights.size(), tb.heights.size());
  EXPECT_EQ(std::memcmp(ta.heights.data(), tb.heights.data(), ta.heights.size() * sizeof(float)), 0);
  EXPECT_EQ(ta.waterLevel, tb.waterLevel);
  ASSERT_EQ(ta.obstacles.size(), tb.obstacles.size());
  for (size_t i = 0; i < ta.obstacles.size(); ++i) {
    EXPECT_EQ(ta.obstacles[i].center, tb.obstacles[i].center) << i;
    EXPECT_EQ(ta.obstacles[i].kind, tb.obstacles[i].kind) << i;
  }
  EXPECT_EQ(a.cave, b.cave);
  EXPECT_EQ(a.caveYaw, b.caveYaw);
  ASSERT_EQ(a.pools.size(), b.pools.size());
  ASSERT_EQ(a.openGround.size(), b.openGround.size());
  for (size_t i = 0; i < a.openGround.size(); ++i) EXPECT_EQ(a.openGround[i], b.openGround[i]) << i;
}

}  // namespace

// Scenes that follow each other share one generated world while one of them holds it;
// it is the world generation makes, and a world nobody holds is made again.
TEST(SharedSavanna, ScenesShareTheGeneratedWorldWhileOneHoldsIt) {
  constexpr uint64_t kSeed = 4242;  // a seed no scene of the other tests holds
  const scenes::SavannaWorld fresh = scenes::GenerateSavanna(kSeed);
  std::weak_ptr<engine::TerrainData> held;
  {
    const scenes::SavannaWorld first = scenes::SharedSavanna(kSeed);
    ExpectSameWorld(first, fresh);
    const scenes::SavannaWorld second = scenes::SharedSavanna(kSeed);
    EXPECT_EQ(second.terrain, first.terrain) << "a live world is shared, not made again";
    ExpectSameWorld(second, fresh);
    const scenes::SavannaWorld other = scenes::SharedSavanna(kSeed + 1);
    EXPECT_NE(other.terrain, first.terrain);
    EXPECT_NE(other.terrain->heights, fresh.terrain->heights) << "another seed, another world";
    held = first.terrain;
  }
  EXPECT_TRUE(held.expired()) << "the share keeps no world alive by itself";
  ExpectSameWorld(scenes::SharedSavanna(kSeed), fresh);
}
