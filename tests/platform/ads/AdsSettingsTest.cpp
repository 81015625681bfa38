/*
 * Checks reading of the advert settings from TOML, both from the file in the source tree and from
 * short texts. Good input must fill the fields; bad input must give an error that begins with file
 * and line and must leave no partly filled settings behind.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ads/AdsSettings.h"

using engine::ParseAdsSettings;

// This reads the real data file, so editing that file can fail the test, for instance by turning
// test mode off.
TEST(AdsSettings, TheShippedSettingsLoadWithTestModeOn) {
  const auto r = engine::LoadAdsSettings(std::string(PROWL_SOURCE_DIR) + "/data/settings.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.settings.enabled);
  EXPECT_TRUE(r.settings.testMode);
  EXPECT_FALSE(r.settings.testBannerId.empty());
  EXPECT_FALSE(r.settings.testInterstitialId.empty());
  EXPECT_FALSE(r.settings.videoGameId.empty());
  // Until real units are configured the production fields hold the test units.
  EXPECT_EQ(r.settings.bannerId, r.settings.testBannerId);
  // Configuring a separate production unit in the data file means changing this expectation and
  // the one above it.
  EXPECT_EQ(r.settings.interstitialId, r.settings.testInterstitialId);
}

TEST(AdsSettings, ReadsEveryFieldAndIgnoresOtherSections) {
  const auto r = ParseAdsSettings(R"([store]
page = "x"
[ads]
enabled = false
test_mode = false
banner_id = "B"
interstitial_id = "I"
video_game_id = "G"
has_banner = false
show_banner_at_start = true
banner_position = "top_right"
test_load_delay = 1
test_video_seconds = 0.5
)",
                                  "s.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.settings.enabled);
  EXPECT_FALSE(r.settings.testMode);
  EXPECT_EQ(r.settings.bannerId, "B");
  EXPECT_EQ(r.settings.interstitialId, "I");
  EXPECT_EQ(r.settings.videoGameId, "G");
  EXPECT_FALSE(r.settings.hasBanner);
  EXPECT_TRUE(r.settings.showBannerAtStart);
  EXPECT_EQ(r.settings.bannerPosition, engine::AdPosition::TopRight);
  // The text gives the integer 1, so this also shows that a whole number is accepted for a field
  // held as a fraction.
  EXPECT_EQ(r.settings.testLoadDelay, 1.0);
  EXPECT_EQ(r.settings.testVideoSeconds, 0.5);
}

// One faulty text and the beginning of the error it must produce.
struct BadSettings {
  const char* text;
  const char* error;
  // GoogleTest prints parameters with this operator, so a failing case shows its expected error.
  friend std::ostream& operator<<(std::ostream& o, const BadSettings& b) { return o << b.error; }
};

class AdsSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(AdsSettingsErrors, NameTheFileLineAndField) {
  const auto r = ParseAdsSettings(GetParam().text, "data/settings.toml");
  EXPECT_FALSE(r.ok());
  // A find from the end limited to position 0 is a test for a prefix, so a message may go on after
  // the expected part, as with a list of allowed values.
  EXPECT_EQ(r.error.rfind(GetParam().error, 0), 0u) << r.error;
  EXPECT_EQ(r.settings.bannerId, "") << "never half-loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettingsErrors,
    ::testing::Values(BadSettings{"[ads]\nbanner_id = \"x\"\ntest_mode = \"yes\"\n",
                                  "data/settings.toml:3: [ads] test_mode: must be true or false"},
                      BadSettings{"[ads]\nbanner_position = \"middle\"\n",
                                  "data/settings.toml:2: [ads] banner_position: must be one of"},
                      BadSettings{"[ads]\n\nbaner_id = \"x\"\n",
                                  "data/settings.toml:3: [ads] baner_id: unknown field"},
                      BadSettings{"[ads]\nvideo_game_id = 12\n",
                                  "data/settings.toml:2: [ads] video_game_id: must be a string"},
                      BadSettings{"[ads]\ntest_load_delay = -1\n",
                                  "data/settings.toml:2: [ads] test_load_delay: must be between"},
                      BadSettings{"[ads]\nenabled = \n", "data/settings.toml:2: "},
                      BadSettings{"ads = 3\n", "data/settings.toml:1: [ads] must be a table"}));

TEST(AdsSettings, AMissingFileIsAnError) {
  const auto r = engine::LoadAdsSettings("/nonexistent/settings.toml");
  EXPECT_FALSE(r.ok());
  // Here the path may stand anywhere in the message, unlike the prefix required for faults inside
  // a file.
  EXPECT_NE(r.error.find("/nonexistent/settings.toml"), std::string::npos);
}
