/*
 * Maps banner positions to their text names and back through one shared table, and gives a load
 * failure its log text.
 */
#include "platform/ads/BannerTypes.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<AdPosition, std::string_view>, 7> kPositions{{
    {AdPosition::Top, "top"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::TopLeft, "top_left"},
    {AdPosition::TopRight, "top_right"},
    {AdPosition::BottomLeft, "bottom_left"},
    {AdPosition::BottomRight, "bottom_right"},
    {AdPosition::Center, "center"},
}};
}  // namespace

std::string_view AdPositionName(AdPosition position) {
  for (const auto& [p, name] : kPositions) {
    if (p == position) return name;
  }
  // Reached only by a value missing from the table, such as one cast from an integer.
  return "bottom";
}

// The match is exact, so "Top" fails. On false `out` is left untouched and keeps the caller's
// default.
bool ParseAdPosition(std::string_view text, AdPosition& out) {
  for (const auto& [p, name] : kPositions) {
    if (name == text) {
      out = p;
      return true;
    }
  }
  return false;
}

std::string AdFailedToLoadEventArgs::ToString() const {
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace engine
