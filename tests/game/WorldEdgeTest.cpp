// The world's edge puts back what got through: under the ground or past the walls a
// body lands on the ground inside; a body on the ground or flying inside stays put.
#include <gtest/gtest.h>

#include <memory>

#include "game/level/WorldEdge.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"

namespace {

using engine::Vec3;

// Flat ground at height 2 over a 400 m square, walls at 188 m.
std::shared_ptr<engine::TerrainData> FlatGround() {
  // Five samples a side make four cells of 100 m, so the ground runs from -200 to 200 on both
  // axes. The heights must number samplesX times samplesZ, here 25.
  auto t = std::make_shared<engine::TerrainData>();
  t->samplesX = t->samplesZ = 5;
  t->cellSize = 100.0f;
  t->origin = {-200.0f, 0.0f, -200.0f};
  t->heights.assign(25, 2.0f);
  return t;
}

// One row of the table: where the body starts, whether KeepInside should report a move, and where
// the body ends. When nothing moves, the end equals the start.
struct EdgeCase {
  const char* what;
  Vec3 from;
  bool moved;
  Vec3 to;
};

class WorldEdgeKeepInside : public ::testing::TestWithParam<EdgeCase> {
 protected:
  void SetUp() override { engine::Runtime::Reset(); }
  void TearDown() override { engine::Runtime::Reset(); }
};

TEST_P(WorldEdgeKeepInside, PutsBackOnlyWhatFellThroughOrLeft) {
  const EdgeCase& c = GetParam();
  auto& rt = engine::Runtime::Get();
  engine::Entity* body = nullptr;
  WorldEdge* edge = nullptr;
  // The callback fills the two local pointers by reference, which works because the scene is
  // loaded at once, within this function. No frame is run, so only KeepInside can move the body.
  rt.scenes().Register(0, {"test", nullptr, [&](engine::Scene& s, const std::shared_ptr<void>&) {
                             edge = &s.CreateEntity("WorldEdge").AddComponent<WorldEdge>();
                             edge->terrain = FlatGround();
                             body = &s.CreateEntity("Body");
                           }});
  rt.scenes().LoadSceneImmediately(0);
  body->transform().SetPosition(c.from);
  EXPECT_EQ(edge->KeepInside(*body), c.moved) << c.what;
  const Vec3 p = body->transform().position();
  EXPECT_NEAR(p.x, c.to.x, 1e-3f) << c.what;
  EXPECT_NEAR(p.y, c.to.y, 1e-3f) << c.what;
  EXPECT_NEAR(p.z, c.to.z, 1e-3f) << c.what;
}

// A body put back sideways lands at 186.5, which is 1.5 m inside the wall at 188, and one put on
// the ground stands at 2.3, which is 0.3 above it. Each axis is limited by itself: x 195 becomes
// 186.5 while z 5 stays. Being 1 m under the ground is tolerated, and a flying body keeps its
// height of 40 when it is brought back.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldEdgeKeepInside,
    ::testing::Values(EdgeCase{"on the ground", {10, 2, 10}, false, {10, 2, 10}},
                      EdgeCase{"a little sunk, as feet are", {10, 1, 10}, false, {10, 1, 10}},
                      EdgeCase{"flying high inside", {10, 60, 10}, false, {10, 60, 10}},
                      EdgeCase{"fallen under the ground", {10, -30, 10}, true, {10, 2.3f, 10}},
                      EdgeCase{"past the east wall, on the ground", {195, 2, 5}, true, {186.5f, 2.3f, 5}},
                      EdgeCase{"past a corner, flying", {-250, 40, 230}, true, {-186.5f, 40, 186.5f}},
                      EdgeCase{"past the wall and fallen", {0, -500, -300}, true, {0, 2.3f, -186.5f}}));

}  // namespace
