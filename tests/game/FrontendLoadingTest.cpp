// The loading display's arithmetic: progress 0..0.9 shown as a fill and a truncated
// percentage.
#include <gtest/gtest.h>

#include "game/frontend/LoadingProgress.h"

namespace {

struct Case {
  float progress;
  float fill;
  const char* text;
};

class FrontendLoadingTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrontendLoadingTest, FillAndPercentFollowTheProgress) {
  const Case c = GetParam();
  EXPECT_NEAR(frontend::LoadingFraction(c.progress), c.fill, 1e-3f);
  EXPECT_EQ(frontend::LoadingPercent(c.progress), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, FrontendLoadingTest,
                         ::testing::Values(Case{0.0f, 0.0f, "0%"}, Case{0.45f, 0.5f, "50%"},
                                           // Truncated, never rounded up.
                                           Case{0.6f, 0.6667f, "66%"}, Case{0.9f, 1.0f, "100%"},
                                           // Done reads 1; out-of-range values are held to the bar.
                                           Case{1.0f, 1.0f, "100%"}, Case{-0.2f, 0.0f, "0%"}));

}  // namespace
