// TestAdNetworks: controls shared by the simulated networks. Loads complete after a
// short real-time delay (or fail when told to); a show puts a full-screen test advert
// over the game, muting the game's audio until it ends. The player
// closes an interstitial, and watches a video to the end or skips it; scripts decide
// the end of the next advert with SetNextOutcome.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct AdsSettings;
class TestBannerNetwork;
class TestVideoAdsNetwork;
class TestPartnerNetwork;

enum class AdOutcome { Complete, Skip, Fail };
// "complete", "skip", "fail".
bool ParseAdOutcome(std::string_view text, AdOutcome& out);
std::string_view AdOutcomeName(AdOutcome outcome);

enum class TestAdKind { None, Interstitial, Video, Partner };

class TestAdNetworks {
 public:
  // How the next advert shown ends, at the first tick after it opens: Complete as
  // watched to its end and closed, Skip as skipped (an interstitial is just closed),
  // Fail as a show that fails without showing anything. Used once.
  static void SetNextOutcome(AdOutcome outcome);
  static std::optional<AdOutcome> nextOutcome();

  // Off: no load ever succeeds, no banner appears and no advert is shown.
  static void SetEnabled(bool enabled);
  static bool enabled();

  // On (the default), an advert with no scripted outcome ends by itself as Complete
  // after its length; off, it waits for the player's close or skip.
  static void SetAutoFinish(bool on);
  static bool autoFinish();

  // Real seconds a load or an initialisation takes.
  static void SetLoadDelay(double seconds);
  static double loadDelay();
  // While set, every load fails.
  static void SetFailLoads(bool fail);
  // Real seconds a test video runs, and how long an interstitial left to auto-finish
  // stays up before it closes itself.
  static void SetVideoSeconds(double seconds);
  static void SetInterstitialSeconds(double seconds);

  // The advert on screen, if any, and ending it as a player (or script) would:
  // Complete closes an interstitial / finishes a video as watched, Skip closes it /
  // skips the video, Fail ends it as a failed show. False when nothing is up.
  static bool IsShowing();
  static TestAdKind showingKind();
  static bool FinishShowing(AdOutcome outcome);
  // The player pressed the advert on screen.
  static bool ClickShowing();

  // Banners currently on screen (loaded and not destroyed).
  static int visibleBannerCount();

  // The simulated networks themselves (what AdNetworks hands out unless replaced).
  static TestBannerNetwork& banner();
  static TestVideoAdsNetwork& video();
  static TestPartnerNetwork& partner();

  // Enabling, delays and lengths from the [ads] settings.
  static void Configure(const AdsSettings& settings);
  // Fresh networks, default controls, nothing pending or on screen (tests).
  static void Reset();
};

}  // namespace engine
