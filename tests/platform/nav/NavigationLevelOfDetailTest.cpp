// The crowd's level of detail: agents far from every focus point are stepped every few
// steps (the walks in this 80 m world cross the near radius and twice it), yet walk on
// smoothly and arrive like near ones; near ones move exactly as without a focus.
#include <gtest/gtest.h>

#include <vector>

#include "NavTestWorld.h"
#include "platform/nav/NavigationFocus.h"

using engine::NavigationAgent;
using engine::Vec3;

namespace {

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

constexpr float kNearRadius = 20.0f;
constexpr int kStride = 4;
// Beyond twice the near radius.
constexpr int kFartherStride = 4 * kStride;
constexpr float kStep = 0.02f;

struct Walk {
  const char* what;
  Vec3 focus;
  Vec3 from, to;
  bool farAtStart, farAtEnd;
};

struct Trace {
  std::vector<Vec3> positions;  // the entity's, after each step
  int arrivedAt = -1;
  int farSteps = 0;
  int farAtEnd = 0;
  float speed = 0.0f;
};

class NavigationLevelOfDetailTest : public ::testing::TestWithParam<Walk> {
 protected:
  // Walks one agent from `from` to `to` (with a second one standing by the focus), the
  // focus on its entity or none at all; `retargets` extra destinations come first, one
  // every three steps, as a restless animal would ask.
  Trace Run(const Walk& w, bool withFocus, int retargets = 0) {
    NavigationAgent* walker = nullptr;
    engine::Scene& scene = navtest::LoadScene([&](engine::Scene& s) {
      s.Service<engine::NavigationService>().SetNavMesh(navtest::WorldMesh());
      s.Service<engine::NavigationService>().SetLevelOfDetail(kNearRadius, kStride);
      engine::Entity& focus = s.CreateEntity("Watcher");
      focus.transform().SetPosition(w.focus);
      if (withFocus) focus.AddComponent<engine::NavigationFocus>();
      walker = &navtest::MakeAgent(s, "Walker", w.from);
    });
    auto& nav = scene.Service<engine::NavigationService>();
    for (int i = 0; i < retargets; ++i) {
      walker->SetDestination(w.from + Vec3(static_cast<float>(i % 3), 0, static_cast<float>(i % 2)));
      navtest::RunSeconds(3 * kStep);
    }
    EXPECT_TRUE(walker->SetDestination(w.to));
    Trace t;
    t.speed = walker->speed;
    for (int i = 0; i < 50 * 30; ++i) {
      navtest::RunSeconds(kStep);
      t.positions.push_back(walker->transform().position());
      t.farSteps += nav.farAgentCount();
      if (walker->arrived() && t.arrivedAt < 0) t.arrivedAt = i;
      if (t.arrivedAt >= 0 && i > t.arrivedAt + 50) break;
    }
    t.farAtEnd = nav.farAgentCount();
    return t;
  }
};

TEST_P(NavigationLevelOfDetailTest, WalksOnSmoothlyAndArrivesAsWithoutIt) {
  const Walk& w = GetParam();
  const Trace full = Run(w, false);
  const Trace lod = Run(w, true);
  ASSERT_GE(full.arrivedAt, 0) << w.what;
  ASSERT_GE(lod.arrivedAt, 0) << w.what;
  EXPECT_EQ(full.farSteps, 0) << w.what;
  EXPECT_EQ(lod.farSteps > 0, w.farAtStart || w.farAtEnd) << w.what;
  EXPECT_EQ(lod.farAtEnd, w.farAtEnd ? 1 : 0) << w.what;
  // Arrives about when the fully steered one does (its crowd position runs up to a
  // whole farther stride ahead beyond twice the radius), where it was sent.
  EXPECT_NEAR(lod.arrivedAt, full.arrivedAt, 3 * kFartherStride) << w.what;
  EXPECT_LT(Flat(lod.positions.back(), w.to), 0.5f) << w.what;
  // Moves every step on the way, never more than its top speed allows: no stops and
  // jumps at the far agent's stride, nor when it changes level.
  for (int i = 1; i < lod.arrivedAt - kFartherStride; ++i) {
    const float moved =
        Flat(lod.positions[static_cast<size_t>(i)], lod.positions[static_cast<size_t>(i - 1)]);
    EXPECT_GT(moved, 0.0f) << w.what << " step " << i;
    EXPECT_LE(moved, lod.speed * kStep * 1.05f) << w.what << " step " << i;
  }
  if (!w.farAtStart && !w.farAtEnd) {
    EXPECT_EQ(lod.positions, full.positions) << w.what << ": near the focus nothing changes";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, NavigationLevelOfDetailTest,
    ::testing::Values(Walk{"near the focus", {10, 0, 10}, {10, 0, 20}, {25, 0, 22}, false, false},
                      Walk{"far all the way", {10, 0, 10}, {60, 0, 70}, {62, 0, 40}, true, true},
                      Walk{"coming close", {10, 0, 65}, {70, 0, 70}, {14, 0, 68}, true, false},
                      Walk{"going away", {10, 0, 65}, {14, 0, 68}, {70, 0, 70}, false, true}));

// A far agent asked for new destinations every few steps still has each path found (a
// path is fetched by the crowd step after it is ready, which must include the agent).
TEST_F(NavigationLevelOfDetailTest, RestlessFarAgentStillGetsItsPaths) {
  const Walk w{"restless", {10, 0, 10}, {60, 0, 70}, {62, 0, 40}, true, true};
  const Trace lod = Run(w, true, 40);
  ASSERT_GE(lod.arrivedAt, 0);
  EXPECT_LT(Flat(lod.positions.back(), w.to), 0.5f);
  EXPECT_GT(lod.farSteps, 0);
}

}  // namespace
