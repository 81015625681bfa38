/*
 * Keeps the list of live minimap markers and works out how each one looks. Enabling adds a marker
 * to the shared list, disabling or destroying takes it out, and All hands that list to whoever
 * draws the map. Colour, size and pinning come from a per-kind table until a setter overrides
 * them.
 */
#include "platform/minimap/MinimapMarker.h"

#include <algorithm>

#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {
std::vector<MinimapMarker*>& Live() {
  // Built on first use, so it exists before the first marker registers.
  static std::vector<MinimapMarker*> markers;
  return markers;
}

struct KindStyle {
  uint32_t color;
  float size;
  bool pin;
};

KindStyle StyleOf(MarkerKind k) {
  switch (k) {
    case MarkerKind::Player:
      return {0xFFFFFFFF, 14, true};
    case MarkerKind::Enemy:
      return {0xE5333FFF, 12, false};
    case MarkerKind::Prey:
      return {0xF2C94CFF, 10, false};
    case MarkerKind::Food:
      return {0xA0642EFF, 12, false};
    case MarkerKind::Water:
      return {0x3FA9E0FF, 14, false};
    case MarkerKind::Home:
      return {0x43B357FF, 18, true};
    case MarkerKind::Checkpoint:
      return {0xB06AE0FF, 16, true};
    case MarkerKind::Mate:
      return {0xFF8FC8FF, 14, true};
    case MarkerKind::Cub:
      return {0xFFB36BFF, 12, true};
    case MarkerKind::Coin:
      return {0xFFD23AFF, 10, false};
    case MarkerKind::Objective:
      return {0xFFFFFFFF, 16, true};
    case MarkerKind::Other:
      break;
  }
  // Reached by Other and by a value outside the enum.
  return {0xC8C8C8FF, 10, false};
}
}  // namespace

Color MinimapMarker::color() const { return colorSet_ ? color_ : Color::Hex(StyleOf(kind_).color); }

void MinimapMarker::SetColor(Color c) {
  color_ = c;
  colorSet_ = true;
}

float MinimapMarker::size() const { return size_ > 0 ? size_ : StyleOf(kind_).size; }

bool MinimapMarker::pinToEdge() const { return pinToEdge_ < 0 ? StyleOf(kind_).pin : pinToEdge_ == 1; }

void MinimapMarker::Remove() { Runtime::Get().Destroy(*this); }

const std::vector<MinimapMarker*>& MinimapMarker::All() { return Live(); }

void MinimapMarker::OnEnable() {
  auto& v = Live();
  // A repeated enable must not list the marker twice.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void MinimapMarker::OnDisable() { std::erase(Live(), this); }
// Erasing an absent pointer does nothing, so this may follow OnDisable.
void MinimapMarker::OnDestroy() { std::erase(Live(), this); }

}  // namespace engine
