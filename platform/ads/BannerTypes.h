// Value types of the banner and interstitial network: where a banner sits, how big it
// is, what a load asks for, and why a load failed.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "top", "bottom", "top_left", "top_right", "bottom_left", "bottom_right", "center".
std::string_view AdPositionName(AdPosition position);
bool ParseAdPosition(std::string_view text, AdPosition& out);

// Sizes in density-independent pixels; `Banner` is the network's standard 320x50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};

// What a load asks for. The game always sends an empty one.
struct AdRequest {};

struct AdFailedToLoadEventArgs {
  int code = 0;
  std::string message;
  // The text the game logs for a failure.
  std::string ToString() const;
};

}  // namespace engine
