/*
 * Runs navigation agents in a live scene and judges them by where their entities end up, how fast
 * they move and how many agents the service counts. Start loads a scene, hands its navigation
 * service the test mesh and then adds the agent; a test then sets a destination and lets
 * RunSeconds advance frames of 0.02 s. The built mesh is shared between tests, but LoadScene
 * resets the runtime, so references into a scene last only until the next load or reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestWorld.h"
#include "platform/core/Log.h"

using engine::NavigationAgent;
using engine::Vec3;

namespace {

// Distance on the ground plane. Height is left out so that a target in the air or under water can
// be compared with the ground point below or beside it.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

// The bounds repeat the wall box from MakeWorld (centre 40, 40, half extents 1 and 10), so they
// must change together. Points exactly on a face count as outside.
bool InsideWall(const Vec3& p) { return p.x > 39.0f && p.x < 41.0f && p.z > 30.0f && p.z < 50.0f; }

class NavigationAgentTest : public ::testing::Test {
 protected:
  // A scene with the test world's mesh (or none) and one agent at `start`.
  NavigationAgent& Start(const Vec3& start, bool withMesh = true) {
    scene_ = &navtest::LoadScene([&](engine::Scene& s) {
      // The mesh goes in before the agent exists, so isOnNavMesh() can be checked right after
      // Start. NewMeshKeepsAgentsGoing covers the opposite order.
      if (withMesh) s.Service<engine::NavigationService>().SetNavMesh(navtest::WorldMesh());
      agent_ = &navtest::MakeAgent(s, "Walker", start);
    });
    nav_ = &scene_->Service<engine::NavigationService>();
    return *agent_;
  }
  // Start fills these three. A test that calls LoadScene itself must set the ones it uses, or they
  // stay null.
  engine::Scene* scene_ = nullptr;
  engine::NavigationService* nav_ = nullptr;
  NavigationAgent* agent_ = nullptr;
};

// The straight line at z = 40 hits the middle of the wall, so the agent has to go round one end.
// Even hugging the corners that is 13.5 + 2 + 13.5 = 29 m instead of 20.
TEST_F(NavigationAgentTest, WalksAroundAnObstacleAndStops) {
  NavigationAgent& a = Start({30, 0, 40});
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.SetDestination({50, 0, 40}));
  bool crossedWall = false;
  float maxSpeed = 0;
  // Up to 1000 single frames, 20 s. RunSeconds(0.02) rounds to exactly one frame, so position and
  // speed are sampled after each step and a brief cut through the wall shows up.
  for (int i = 0; i < 50 * 20 && !a.arrived(); ++i) {
    navtest::RunSeconds(0.02);
    crossedWall = crossedWall || InsideWall(a.transform().position());
    maxSpeed = std::max(maxSpeed, glm::length(a.velocity()));
  }
  EXPECT_TRUE(a.arrived());
  EXPECT_FALSE(crossedWall);
  EXPECT_LE(maxSpeed, a.speed + 0.05f);
  EXPECT_LT(Flat(a.transform().position(), {50, 0, 40}), 0.3f);
  // Standing still afterwards.
  navtest::RunSeconds(1.0);
  // Taken a second after the walk ends, so the last bit of braking does not count as drift.
  const Vec3 settled = a.transform().position();
  navtest::RunSeconds(1.0);
  EXPECT_LT(Flat(a.transform().position(), settled), 0.01f);
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
  EXPECT_LT(a.remainingDistance(), 0.3f);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.01f);  // on the ground
}

// One walk towards a point that is not on the mesh; `what` labels the failure messages.
struct OffMeshTarget {
  const char* what;
  Vec3 start;
  Vec3 target;
};

class NavigationAgentOffMeshTest : public NavigationAgentTest,
                                   public ::testing::WithParamInterface<OffMeshTarget> {};

// The service's own nearest point is the yardstick: SetDestination must replace the raw target
// with it, and the walk must end there. The optional is asserted first because reading an empty
// one is undefined.
TEST_P(NavigationAgentOffMeshTest, EndsAtTheNearestWalkablePoint) {
  const OffMeshTarget& t = GetParam();
  NavigationAgent& a = Start(t.start);
  auto expected = nav_->FindNearestPoint(t.target);
  ASSERT_TRUE(expected.has_value());
  ASSERT_TRUE(a.SetDestination(t.target));
  EXPECT_LT(Flat(a.destination(), *expected), 0.01f);
  for (int i = 0; i < 50 * 30 && !a.arrived(); ++i) navtest::RunSeconds(0.02);
  EXPECT_TRUE(a.arrived()) << t.what;
  EXPECT_LT(Flat(a.transform().position(), *expected), 0.3f) << t.what;
}

// The rock target is the cylinder's centre, so the nearest ground is at least 3 m away. The lake
// target lies at -2, below the water level of -0.5. The terrain ends at x = 80, which puts the
// last target 10 m past the edge.
INSTANTIATE_TEST_SUITE_P(Targets, NavigationAgentOffMeshTest,
                         ::testing::Values(OffMeshTarget{"inside the rock", {10, 0, 60}, {20, 0, 60}},
                                           OffMeshTarget{"in the lake", {50, 0, 5}, {62, -2, 17}},
                                           OffMeshTarget{"high above the ground", {10, 0, 10}, {30, 25, 30}},
                                           OffMeshTarget{"outside the world", {70, 0, 70}, {90, 0, 75}}));

TEST_F(NavigationAgentTest, DisabledAgentStaysWhereItIsAndLeavesTheCrowd) {
  NavigationAgent& a = Start({10, 0, 40});
  ASSERT_TRUE(a.SetDestination({30, 0, 40}));
  navtest::RunSeconds(1.0);
  EXPECT_EQ(nav_->crowdAgentCount(), 1);
  // The crowd count drops at once, with no frame in between.
  a.SetEnabled(false);
  EXPECT_EQ(nav_->crowdAgentCount(), 0);
  const Vec3 stopped = a.transform().position();
  EXPECT_GT(Flat(stopped, {10, 0, 40}), 1.0f);
  EXPECT_FALSE(a.SetDestination({30, 0, 30}));
  navtest::RunSeconds(2.0);
  // Compared exactly, without a tolerance: while the agent is disabled nothing may write to the
  // transform.
  EXPECT_EQ(a.transform().position(), stopped);

  // Enabled again it starts from where it was left.
  a.SetEnabled(true);
  EXPECT_EQ(nav_->crowdAgentCount(), 1);
  ASSERT_TRUE(a.SetDestination({30, 0, 40}));
  navtest::RunSeconds(0.1);
  // After five frames the agent must still be near where it was left. That place is over 1 m from
  // the first start, so a return to the old crowd position at (10, 40) would stand out over the
  // following checks.
  EXPECT_LT(Flat(a.transform().position(), stopped), 1.0f);
  navtest::RunSeconds(10.0);
  EXPECT_LT(Flat(a.transform().position(), {30, 0, 40}), 0.3f);
}

TEST_F(NavigationAgentTest, InactiveEntityLeavesTheCrowdToo) {
  NavigationAgent& a = Start({10, 0, 40});
  a.SetDestination({30, 0, 40});
  navtest::RunSeconds(0.5);
  a.entity().SetActive(false);
  // agentCount() is checked here, not just the crowd's count, and again before another frame runs.
  EXPECT_EQ(nav_->agentCount(), 0);
  const Vec3 stopped = a.transform().position();
  navtest::RunSeconds(1.0);
  EXPECT_EQ(a.transform().position(), stopped);
}

TEST_F(NavigationAgentTest, StoppedAgentBrakesAndResumesItsDestination) {
  NavigationAgent& a = Start({10, 0, 40});
  a.SetDestination({35, 0, 40});
  navtest::RunSeconds(1.0);
  // Stopping holds the agent but keeps its destination: arrived() stays false, and clearing the
  // flag is enough to finish the walk without a second SetDestination.
  a.isStopped = true;
  navtest::RunSeconds(1.0);
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
  const Vec3 held = a.transform().position();
  navtest::RunSeconds(1.0);
  EXPECT_LT(Flat(a.transform().position(), held), 0.02f);
  EXPECT_FALSE(a.arrived());
  a.isStopped = false;
  navtest::RunSeconds(10.0);
  EXPECT_TRUE(a.arrived());
  EXPECT_LT(Flat(a.transform().position(), {35, 0, 40}), 0.3f);
}

TEST_F(NavigationAgentTest, TurnsToFaceItsMotion) {
  NavigationAgent& a = Start({10, 0, 10});
  a.transform().SetRotation(engine::math::AngleAxis(180.0f, engine::math::Up()));  // facing -Z
  a.SetDestination({30, 0, 10});                                                   // along +X
  // The turn from -Z to +X is 90 degrees. 0.25 s rounds to 13 frames, 0.26 s, which at 120 degrees
  // per second turns about 31 and leaves about 59. A snap would leave 0 and no turn 90, both
  // outside the limits below.
  navtest::RunSeconds(0.25);
  // 120 degrees per second: part of the way round, not snapped.
  const float early = engine::math::Angle(a.transform().forward(), {1, 0, 0});
  EXPECT_GT(early, 20.0f);
  EXPECT_LT(early, 89.0f);
  navtest::RunSeconds(2.0);
  EXPECT_LT(engine::math::Angle(a.transform().forward(), {1, 0, 0}), 5.0f);
}

TEST_F(NavigationAgentTest, EntityMovedByGameCodeContinuesFromTheNewPlace) {
  NavigationAgent& a = Start({10, 0, 40});
  a.SetDestination({30, 0, 40});
  navtest::RunSeconds(0.5);
  // Writing the transform in mid-walk must move the agent's crowd position too, or the next frames
  // would pull the entity back. The destination is not asked for again; from here it is about 32 m
  // away.
  a.transform().SetPosition({20, 0, 70});
  navtest::RunSeconds(0.1);
  EXPECT_LT(Flat(a.transform().position(), {20, 0, 70}), 1.0f);
  navtest::RunSeconds(15.0);
  EXPECT_LT(Flat(a.transform().position(), {30, 0, 40}), 0.3f);
}

TEST_F(NavigationAgentTest, WarpPutsTheAgentOnTheGround) {
  NavigationAgent& a = Start({10, 0, 40});
  EXPECT_TRUE(a.Warp({5, 10, 5}));
  // A full 3D distance this time, since the drop from height 10 to the ground is the point. No
  // frame has run since Warp.
  EXPECT_LT(engine::math::Distance(a.transform().position(), {5, 0, 5}), 0.01f);
  // A 3 m walk that works only if the crowd took over the warped position: from the old place at
  // (10, 40) the goal would be 35 m away, too far for 3 s.
  a.SetDestination({8, 0, 5});
  navtest::RunSeconds(3.0);
  EXPECT_LT(Flat(a.transform().position(), {8, 0, 5}), 0.3f);
}

TEST_F(NavigationAgentTest, StoppingDistanceEndsShortOfTheDestination) {
  NavigationAgent& a = Start({10, 0, 10});
  a.stoppingDistance = 2.0f;
  a.speed = 6.0f;
  a.SetDestination({30, 0, 10});
  navtest::RunSeconds(8.0);
  EXPECT_TRUE(a.arrived());
  // The agent should halt about 2 m short. The band is wider on the near side, leaving half a
  // metre for braking from 6 m/s.
  const float left = Flat(a.transform().position(), {30, 0, 10});
  EXPECT_GT(left, 1.5f);
  EXPECT_LT(left, 2.3f);
}

TEST_F(NavigationAgentTest, WithoutAMeshMovesStraightKeepingItsHeight) {
  // Without a mesh there is no ground to stand on, so the destination's height of 0 is ignored and
  // the agent keeps its own height of 3 the whole way.
  NavigationAgent& a = Start({0, 3, 0}, false);
  EXPECT_FALSE(a.isOnNavMesh());
  ASSERT_TRUE(a.SetDestination({10, 0, 0}));
  navtest::RunSeconds(0.5);
  const Vec3 mid = a.transform().position();
  EXPECT_GT(mid.x, 0.5f);
  EXPECT_NEAR(mid.z, 0.0f, 1e-4f);
  EXPECT_NEAR(mid.y, 3.0f, 1e-4f);
  navtest::RunSeconds(5.0);
  EXPECT_TRUE(a.arrived());
  EXPECT_LT(Flat(a.transform().position(), {10, 0, 0}), 0.11f);
  EXPECT_NEAR(a.transform().position().y, 3.0f, 1e-4f);
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST_F(NavigationAgentTest, ScriptsSteerThroughFields) {
  NavigationAgent& a = Start({10, 0, 10});
  engine::FieldList fields;
  a.Fields(fields);
  for (const char* name : {"speed", "isStopped", "velocity", "destination"}) {
    EXPECT_NE(fields.Find(name), nullptr) << name;
  }
  ASSERT_TRUE(engine::FieldList::Assign(*fields.Find("speed"), "7"));
  // Assigning the text must start a walk just as SetDestination would; the test makes no such call
  // itself.
  ASSERT_TRUE(engine::FieldList::Assign(*fields.Find("destination"), "(20, 0, 10)"));
  navtest::RunSeconds(0.8);
  EXPECT_TRUE(a.hasDestination());
  EXPECT_GT(glm::length(a.velocity()), 5.0f);
  EXPECT_EQ(engine::FieldList::Format(*fields.Find("velocity")).front(), '(');
  navtest::RunSeconds(4.0);
  EXPECT_LT(Flat(a.transform().position(), {20, 0, 10}), 0.3f);
}

TEST_F(NavigationAgentTest, ManyAgentsAvoidEachOther) {
  // Two rows walk through each other to swap sides.
  std::vector<NavigationAgent*> agents;
  scene_ = &navtest::LoadScene([&](engine::Scene& s) {
    s.Service<engine::NavigationService>().SetNavMesh(navtest::WorldMesh());
    for (int i = 0; i < 10; ++i) {
      // Rows are 1.5 m apart and the eastern ones shifted by 0.4 m. Facing agents of radius 0.5
      // need 1 m between centres, so they cannot pass without stepping aside.
      const float z = 55.0f + 1.5f * static_cast<float>(i);
      agents.push_back(&navtest::MakeAgent(s, "West", {30, 0, z}));
      agents.push_back(&navtest::MakeAgent(s, "East", {50, 0, z + 0.4f}));
    }
  });
  for (size_t i = 0; i < agents.size(); ++i) {
    const Vec3 p = agents[i]->transform().position();
    ASSERT_TRUE(agents[i]->SetDestination({p.x < 40 ? 50.0f : 30.0f, 0, p.z}));
  }
  float closest = 1e9f;
  for (int step = 0; step < 50 * 25; ++step) {
    navtest::RunSeconds(0.02);
    // Each of the 190 pairs is measured after each frame, so `closest` is the tightest moment of
    // the whole 25 s.
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        closest =
            std::min(closest, Flat(agents[i]->transform().position(), agents[j]->transform().position()));
      }
    }
  }
  // Radii are 0.5: bodies may brush but never pass through each other.
  EXPECT_GT(closest, 0.6f);
  int there = 0;
  for (NavigationAgent* a : agents) {
    // The name tells which side an agent came from, as its position has changed by now. Only x is
    // compared, so being pushed along the row does not matter; 18 of 20 must get across.
    const float goalX = a->name() == "West" ? 50.0f : 30.0f;
    there += std::abs(a->transform().position().x - goalX) < 1.5f ? 1 : 0;
  }
  EXPECT_GE(there, 18);
}

// The crowd starts small and grows as agents come: one already walking keeps its
// destination through it, and every agent stands on the mesh.
TEST_F(NavigationAgentTest, CrowdGrowsWithoutLosingWalkers) {
  NavigationAgent& walker = Start({10, 0, 37});
  ASSERT_TRUE(walker.SetDestination({30, 0, 37}));  // between two rows of standers
  navtest::RunSeconds(0.5);
  // 149 more spread over the world (the crowd grows at 64 and 128).
  int placed = 1;
  for (int i = 0; i < 149; ++i) {
    // Fifteen columns 5 m apart, x 3..73, and ten rows 7.5 m apart, z 3..70.5. The rows at 33 and
    // 40.5 leave the walker's line at z = 37 free.
    const Vec3 at{3.0f + static_cast<float>(i % 15) * 5.0f, 0, 3.0f + static_cast<float>(i / 15) * 7.5f};
    engine::Entity& e = scene_->CreateEntity("Stander");
    e.transform().SetPosition(at);
    placed += e.AddComponent<NavigationAgent>().isOnNavMesh() ? 1 : 0;
  }
  EXPECT_GE(placed, 120);  // the rest stand in the rock, the wall or the lake
  // `placed` starts at 1 for the walker. Agents off the mesh are not in the crowd, so the two
  // counts must match exactly.
  EXPECT_EQ(nav_->crowdAgentCount(), placed);
  for (int i = 0; i < 50 * 20 && !walker.arrived(); ++i) navtest::RunSeconds(0.02);
  EXPECT_TRUE(walker.arrived());
  EXPECT_LT(Flat(walker.transform().position(), {30, 0, 37}), 0.3f);
}

TEST_F(NavigationAgentTest, ManyRequestsAtOnceAreSpreadOverSteps) {
  std::vector<NavigationAgent*> agents;
  scene_ = &navtest::LoadScene([&](engine::Scene& s) {
    auto& nav = s.Service<engine::NavigationService>();
    nav.SetNavMesh(navtest::WorldMesh());
    nav.SetPathRequestsPerStep(16);
    for (int i = 0; i < 100; ++i) {
      agents.push_back(&navtest::MakeAgent(
          s, "Herd",
          {5.0f + 0.7f * static_cast<float>(i % 10), 0, 30.0f + 0.7f * static_cast<float>(i / 10)}));
    }
  });
  nav_ = &scene_->Service<engine::NavigationService>();
  for (NavigationAgent* a : agents) a->SetDestination({70, 0, 60});
  // SetDestination only queues a request. With 16 served per step, one frame leaves 84, and those
  // need six more; 0.2 s gives ten.
  EXPECT_EQ(nav_->pendingRequestCount(), 100);
  navtest::RunSeconds(0.02);
  EXPECT_EQ(nav_->pendingRequestCount(), 84);
  navtest::RunSeconds(0.2);
  EXPECT_EQ(nav_->pendingRequestCount(), 0);
  navtest::RunSeconds(3.0);
  int moving = 0;
  for (NavigationAgent* a : agents) moving += glm::length(a->velocity()) > 1.0f ? 1 : 0;
  EXPECT_GE(moving, 90);
}

TEST_F(NavigationAgentTest, NewMeshKeepsAgentsGoing) {
  NavigationAgent& a = Start({10, 0, 40}, false);
  a.SetDestination({30, 0, 40});
  navtest::RunSeconds(0.5);
  EXPECT_FALSE(a.isOnNavMesh());
  nav_->SetNavMesh(navtest::WorldMesh());
  // Joining the new mesh happens inside SetNavMesh, before the next frame, and the destination set
  // earlier carries over.
  EXPECT_TRUE(a.isOnNavMesh());
  navtest::RunSeconds(10.0);
  EXPECT_LT(Flat(a.transform().position(), {30, 0, 40}), 0.3f);
}

TEST_F(NavigationAgentTest, AgentOffTheMeshWarnsAndMovesStraight) {
  // Cleared before Start because the warning is expected as soon as the agent is created. The
  // shore is 7.5 m away on each side, and the text contains the name Start gives the agent.
  engine::Log::ClearMemory();
  NavigationAgent& a = Start({62.5f, -2, 17.5f});  // the lake's middle
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_TRUE(
      engine::Log::Contains("navigation: agent 'Walker' is not near walkable ground; it moves straight"));
  a.SetDestination({62.5f, -2, 20.0f});
  navtest::RunSeconds(3.0);
  EXPECT_LT(Flat(a.transform().position(), {62.5f, -2, 20.0f}), 0.2f);
}

TEST_F(NavigationAgentTest, DestroyedAgentAndUnloadedSceneLeaveNoTrace) {
  NavigationAgent& a = Start({10, 0, 40});
  a.SetDestination({30, 0, 40});
  navtest::RunSeconds(0.2);
  engine::Runtime::Get().Destroy(a.entity());
  // `a` must not be used from here on. The service has to drop the agent from both counts and
  // still accept a new one in the same scene.
  navtest::RunSeconds(0.1);
  EXPECT_EQ(nav_->agentCount(), 0);
  EXPECT_EQ(nav_->crowdAgentCount(), 0);
  NavigationAgent& b = navtest::MakeAgent(*scene_, "Other", {10, 0, 30});
  b.SetDestination({30, 0, 30});
  navtest::RunSeconds(0.2);
  // scene_, nav_ and `b` are invalid after this. The check is simply that the teardown gets
  // through without crashing.
  engine::Runtime::Reset();  // unloads with a live agent
  SUCCEED();
}

}  // namespace

namespace {

// Asks for the target's position on every fixed step, the way a chasing animal does.
struct Chaser : engine::Component {
  engine::Ref<engine::Entity> target;
  NavigationAgent* agent = nullptr;
  // Replaces the request on each step, so the agent must keep walking while new paths are being
  // found. Both members have to be set before the first fixed step.
  void FixedUpdate() override {
    agent->isStopped = false;
    agent->SetDestination(target->transform().position());
  }
};

TEST(NavigationAgentChase, KeepsUpWithATargetAskedForEveryStep) {
  NavigationAgent* agent = nullptr;
  engine::Entity* quarry = nullptr;
  engine::Scene& s = navtest::LoadScene([&](engine::Scene& scene) {
    scene.Service<engine::NavigationService>().SetNavMesh(navtest::WorldMesh());
    quarry = &scene.CreateEntity("Quarry");
    quarry->transform().SetPosition({20, 0, 30});
    agent = &navtest::MakeAgent(scene, "Hunter", {10, 0, 30});
    agent->speed = 6.0f;
    auto& chase = agent->entity().AddComponent<Chaser>();
    chase.target = quarry;
    chase.agent = agent;
  });
  (void)s;
  // The quarry trots along +Z at 3 m/s, slower than the hunter.
  float worst = 0;
  for (int step = 0; step < 50 * 8; ++step) {
    // Moved before the frame, 0.06 m at a time, so the hunter asks for the current position. In 8
    // s the quarry goes from z = 30 to 54, short of the rock at 57.
    quarry->transform().TranslateWorld({0, 0, 3.0f * 0.02f});
    navtest::RunSeconds(0.02);
    // The first 4 s are left out for catching up: a 10 m gap closing at 3 m/s or more is gone in
    // about 3.3 s.
    if (step > 50 * 4)
      worst = std::max(worst, Flat(agent->transform().position(), quarry->transform().position()));
  }
  EXPECT_LT(worst, 1.5f);
}

}  // namespace
