/*
 * Checks how a two-dimensional blend tree shares weight among its clips for a given x and y, first
 * at hand-computed places and then over a grid.
 */
#include <gtest/gtest.h>

#include "platform/anim/BlendTree2D.h"

namespace {

// The clip has no pose function, because only weights are computed and nothing is sampled.
std::shared_ptr<engine::AnimationClip> C(const char* n) {
  return engine::AnimationClip::Make(n, 1.0f, true, nullptr);
}

}  // namespace

TEST(BlendTree2D, WeightsAreLinearAlongALineAndSumToOne) {
  engine::BlendTree2D t("x", "y");
  t.Add(C("idle"), 0, 0)
      .Add(C("walk"), 0, 0.6f)
      .Add(C("run"), 0, 1)
      .Add(C("left"), -1, 0)
      .Add(C("right"), 1, 0);
  struct Case {
    float x, y;
    float idle, walk, run;
  };
  // At y 0.3, halfway from idle at 0 to walk at 0.6, each gets half. At y 2, beyond the last
  // point, run keeps the full weight.
  const Case cases[] = {{0, 0, 1, 0, 0},          {0, 0.3f, 0.5f, 0.5f, 0}, {0, 0.6f, 0, 1, 0},
                        {0, 0.8f, 0, 0.5f, 0.5f}, {0, 1, 0, 0, 1},          {0, 2, 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
    float w[engine::BlendTree2D::kMaxPoints];
    t.Weights(c.x, c.y, w);
    EXPECT_NEAR(w[0], c.idle, 1e-5f);
    EXPECT_NEAR(w[1], c.walk, 1e-5f);
    EXPECT_NEAR(w[2], c.run, 1e-5f);
  }
  // Reaches past the outermost points, and below y 0 where there is none.
  for (float x = -1.2f; x <= 1.2f; x += 0.1f) {
    for (float y = -1.2f; y <= 1.2f; y += 0.1f) {
      float w[engine::BlendTree2D::kMaxPoints];
      t.Weights(x, y, w);
      float sum = 0;
      for (int i = 0; i < t.pointCount(); ++i) {
        EXPECT_GE(w[i], 0.0f);
        sum += w[i];
      }
      EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
  }
}
