// World lines of the overlay: physics outlines through the physics world's debug
// drawing (cut to the reach around the camera), navigation mesh outlines, and agents'
// paths to their destinations.
#include <cmath>
#include <memory>

#include "OverlayFixture.h"
#include "platform/camera/Camera.h"
#include "platform/core/TerrainData.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/overlay/AgentPathLines.h"
#include "platform/overlay/DebugLineBatch.h"
#include "platform/overlay/DevOverlay.h"
#include "platform/overlay/NavMeshLines.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;
using overlaytest::BlockMesh;

namespace {

// Bounds are inclusive on all three axes; callers widen them slightly to absorb rounding.
bool Inside(const Vec3& p, const Vec3& lo, const Vec3& hi) {
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Fixture that owns the overlay and registers it with the runtime as a system, so that running
// frames gathers the lines the tests then read.
struct WorldLines : overlaytest::OverlayFixture {
  // The layers start off in a new overlay; these tests are about drawing them.
  WorldLines() {
    overlay.drawing().physics = true;
    overlay.drawing().navMesh = true;
    overlay.drawing().agentPaths = true;
  }
  // The overlay is a member of this fixture, so the runtime must let go of it before it is
  // destroyed. This also runs for tests that use Load directly and do not add the overlay.
  void TearDown() override {
    Runtime::Get().RemoveSystem(&overlay);
    OverlayFixture::TearDown();
  }
  // A camera at `eye`, a 2 m box at the origin and another 500 m away.
  Scene& LoadBoxes(const Vec3& eye) {
    Scene& s = Load([&](Scene& scene) {
      Entity& cam = scene.CreateEntity("Main Camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<Camera>();
      cam.transform().SetPosition(eye);
      scene.CreateEntity("Near").AddComponent<BoxCollider>(Vec3(2.0f));
      Entity& far = scene.CreateEntity("Far");
      far.transform().SetPosition({500, 0, 0});
      far.AddComponent<BoxCollider>(Vec3(2.0f));
    });
    Runtime::Get().AddSystem(&overlay);
    // Needed as well as the layer switches: a closed overlay gathers no lines even with the layers
    // on.
    overlay.SetOpen(true);
    return s;
  }
  DevOverlay overlay;
};

TEST_F(WorldLines, PhysicsOutlinesWithinReachOfTheCamera) {
  LoadBoxes({0, 3, -10});
  Frames(2);
  const DebugLineBatch& lines = overlay.physicsLines();
  ASSERT_GE(overlay.counts().physicsLines, 12u);  // a box has twelve edges
  // The far box is offered too but cut by the reach, so more lines are offered than kept.
  EXPECT_GT(overlay.counts().physicsOffered, overlay.counts().physicsLines);
  // The collider's size of 2 is its full width, so the near box spans -1..1 and a vertex beyond
  // that would belong to something else.
  for (const DebugLineVertex& v : lines.vertices()) {
    EXPECT_TRUE(Inside(v.position, Vec3(-1.01f), Vec3(1.01f))) << v.position.x << "," << v.position.z;
  }
}

TEST_F(WorldLines, ReachZeroDrawsEveryShapeAndSwitchingOffDrawsNone) {
  LoadBoxes({0, 3, -10});
  // Zero means no limit, not an empty reach, so the box 500 m away is drawn as well.
  overlay.drawing().reach = 0.0f;
  Frames(1);
  size_t far = 0;
  for (const DebugLineVertex& v : overlay.physicsLines().vertices()) far += v.position.x > 400.0f;
  // Twelve edges with two vertices each make 24; x above 400 picks out the far box.
  EXPECT_GE(far, 24u);
  overlay.drawing().physics = false;
  Frames(1);
  EXPECT_EQ(overlay.counts().physicsLines, 0u);
}

TEST_F(WorldLines, MovedShapeIsOutlinedWhereItIsNow) {
  LoadBoxes({0, 3, -10});
  Frames(1);
  Entity* near = Find("Near");
  near->transform().SetPosition({0, 0, 20});
  // Outlines are not gathered anew on each frame, so this waits one full interval plus a frame to
  // be sure of a gathering after the move.
  Frames(1 + overlay.physicsInterval());
  size_t moved = 0;
  // At z = 20 the box spans 19..21, while its old outline ended at 1, so stale lines cannot pass
  // this test.
  for (const DebugLineVertex& v : overlay.physicsLines().vertices()) moved += v.position.z > 18.9f;
  EXPECT_GE(moved, 24u);
}

TEST(DebugDrawing, ANewOverlayDrawsNoWorldLayer) {
  // Outlining every collider costs most of a frame on a software rasteriser, so
  // opening the overlay must not switch that on by itself.
  const DebugDrawSettings fresh;
  EXPECT_FALSE(fresh.physics);
  EXPECT_FALSE(fresh.navMesh);
  EXPECT_FALSE(fresh.agentPaths);
}

TEST_F(WorldLines, ClosedOverlayGathersNothing) {
  LoadBoxes({0, 3, -10});
  // The fixture has the layers switched on, so closing the overlay is the only reason for the
  // empty batches.
  overlay.SetOpen(false);
  Frames(2);
  EXPECT_EQ(overlay.physicsLines().lineCount(), 0u);
  EXPECT_EQ(overlay.pathLines().lineCount(), 0u);
}

TEST(NavMeshOutline, EveryPolygonOutlinedAndNothingInsideTheBlock) {
  ASSERT_TRUE(BlockMesh());
  // The limit is set far above what the mesh needs, so no outline is lost to it.
  DebugLineBatch lines(1000000);
  EXPECT_EQ(NavMeshLines::Add(*BlockMesh(), lines), static_cast<size_t>(BlockMesh()->polygonCount()));
  ASSERT_GT(lines.lineCount(), 0u);
  bool nearBlock = false;
  for (const DebugLineVertex& v : lines.vertices()) {
    const Vec3& p = v.position;
    EXPECT_TRUE(Inside(p, Vec3(-0.01f, 0.0f, -0.01f), Vec3(40.01f, 0.5f, 40.01f)));
    // A vertex is inside the block only if it is close to (20, 20) on both axes; being close on
    // one alone is fine. The wider 4.5 m check below makes sure the hole's rim is really there,
    // which an empty middle alone would not show.
    EXPECT_FALSE(std::fabs(p.x - 20.0f) < 2.9f && std::fabs(p.z - 20.0f) < 2.9f) << p.x << "," << p.z;
    nearBlock = nearBlock || (std::fabs(p.x - 20.0f) < 4.5f && std::fabs(p.z - 20.0f) < 4.5f);
  }
  EXPECT_TRUE(nearBlock);  // the block's edge is outlined
}

TEST_F(WorldLines, NavMeshOutlineFollowsTheScenesMesh) {
  Scene& s = LoadBoxes({20, 30, -5});
  s.Service<NavigationService>().SetNavMesh(BlockMesh());
  Frames(1);
  EXPECT_GT(overlay.navMeshLines().lineCount(), 0u);
  EXPECT_EQ(overlay.counts().navMeshPolygons, static_cast<size_t>(BlockMesh()->polygonCount()));
  // Taking the mesh away must also clear the lines kept from the frame before.
  s.Service<NavigationService>().SetNavMesh(nullptr);
  Frames(1);
  EXPECT_EQ(overlay.navMeshLines().lineCount(), 0u);
}

TEST_F(WorldLines, AgentPathGoesAroundTheBlockToTheDestination) {
  NavigationAgent* agent = nullptr;
  Load([&](Scene& s) {
    s.Service<NavigationService>().SetNavMesh(BlockMesh());
    Entity& e = s.CreateEntity("Walker");
    e.transform().SetPosition({20, 0, 12});
    agent = &e.AddComponent<NavigationAgent>();
  });
  Frames(1);
  ASSERT_TRUE(agent->SetDestination({20, 0, 28}));
  // The request is queued by SetDestination, so a frame has to run before there is a path to draw.
  Frames(1);
  AgentPathLines paths;
  DebugLineBatch lines;
  paths.Add(lines);
  EXPECT_EQ(paths.agentCount(), 1u);
  const std::vector<Vec3>* corners = paths.CornersOf(*agent);
  ASSERT_NE(corners, nullptr);
  // The line from z = 12 to 28 at x = 20 runs through the block's centre. Two corners would be
  // that straight line, so a detour needs at least one more.
  ASSERT_GE(corners->size(), 3u);  // straight through is blocked
  EXPECT_LT(glm::length(corners->back() - agent->destination()), 0.05f);
  // The drawn path ends at the destination, lifted off the ground.
  bool reaches = false;
  for (const DebugLineVertex& v : lines.vertices()) {
    // The drawn line is raised by 0.25 m, while the corners checked above stay at the agent's own
    // height.
    reaches = reaches || glm::length(v.position - (agent->destination() + Vec3(0, 0.25f, 0))) < 0.05f;
  }
  EXPECT_TRUE(reaches);
}

TEST_F(WorldLines, AgentWithoutMeshWalksStraight) {
  NavigationAgent* agent = nullptr;
  Load([&](Scene& s) {
    Entity& e = s.CreateEntity("Walker");
    agent = &e.AddComponent<NavigationAgent>();
  });
  Frames(1);
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  // No frame runs after SetDestination here: without a mesh there is no path to wait for, and the
  // two corners are simply the start and the destination.
  AgentPathLines paths;
  DebugLineBatch lines;
  paths.Add(lines);
  const std::vector<Vec3>* corners = paths.CornersOf(*agent);
  ASSERT_NE(corners, nullptr);
  ASSERT_EQ(corners->size(), 2u);
  EXPECT_LT(glm::length(corners->back() - Vec3(10, 0, 0)), 1e-4f);
}

// The reach is measured to the nearest point of a segment, not to its ends: the first line is kept
// although both ends are 100 m away. The second comes no closer than 10 m and is culled, the third
// fills the limit of 2 and the fourth is dropped, so the 4 offered split into 2 + 1 + 1.
TEST(LineBatch, ReachKeepsSegmentsPassingNearTheCentreAndLimitCounts) {
  DebugLineBatch b(2);
  b.SetReach({0, 0, 0}, 5.0f);
  b.Add({-100, 0, 1}, {100, 0, 1}, Vec3(1));  // passes 1 m away
  b.Add({10, 0, 0}, {20, 0, 0}, Vec3(1));     // out of reach
  b.Add({1, 0, 0}, {2, 0, 0}, Vec3(1));
  b.Add({0, 1, 0}, {0, 2, 0}, Vec3(1));  // over the limit
  EXPECT_EQ(b.lineCount(), 2u);
  EXPECT_EQ(b.offered(), 4u);
  EXPECT_EQ(b.culled(), 1u);
  EXPECT_EQ(b.dropped(), 1u);
  // Clear resets the counter of offered lines along with the lines themselves.
  b.Clear();
  EXPECT_EQ(b.lineCount(), 0u);
  EXPECT_EQ(b.offered(), 0u);
}

}  // namespace
