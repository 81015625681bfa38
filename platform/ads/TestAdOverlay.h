// TestAdOverlay: the one full-screen test advert of the simulated networks. While it is
// up the game's audio is muted and presses go to the advert; the game's time scale is
// the game's own. It ends when the player closes or skips it, when a video's
// countdown has run out and it is closed, or by itself for a scripted outcome (or, with
// auto-finish, after its length). The network that opened it hears how it ended.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/TestAdNetworks.h"

namespace engine {

class TestAdScreen;

struct TestAdShowRequest {
  TestAdKind kind = TestAdKind::Interstitial;
  std::string detail;   // the ad unit or placement, shown under the title
  double length = 2.0;  // real seconds: a video's running time, an interstitial's auto-close
  std::optional<AdOutcome> scripted;
  std::function<void(AdOutcome)> onEnd;
  std::function<void()> onClick;
};

class TestAdOverlay {
 public:
  static TestAdOverlay& Get();

  // False (and nothing shown) when an advert is already up.
  bool Begin(TestAdShowRequest request);
  // Ends the advert on screen as `outcome`; false when nothing is up.
  bool Finish(AdOutcome outcome);
  // The player pressed the advert itself.
  bool Click();

  bool showing() const { return showing_; }
  TestAdKind kind() const { return showing_ ? request_.kind : TestAdKind::None; }
  // Real seconds of video left (0 for interstitials or once watched).
  double remaining() const;
  // A video that has run to its end waits for its close button.
  bool watched() const { return showing_ && request_.kind == TestAdKind::Video && remaining() <= 0.0; }

  // Once a frame: counts down, ends scripted and auto-finished adverts.
  void Tick();
  // Takes the advert down without telling anyone (tests, resets).
  void Reset();

 private:
  void TakeDown();
  double elapsed() const;

  bool showing_ = false;
  TestAdShowRequest request_;
  double startedAt_ = 0.0;
  std::optional<AdOutcome> autoOutcome_;
  double autoAfter_ = 0.0;
};

}  // namespace engine
