// MinimapMarker: shows its entity on the mini-map as an icon of its kind (animals,
// food, water, home, the mate, checkpoints). Remove() takes the marker off at the end
// of the frame, the way any component is destroyed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class MarkerKind {
  Player,
  Enemy,
  Prey,
  Food,
  Water,
  Home,
  Checkpoint,
  Mate,
  Cub,
  Coin,
  Objective,
  Other
};

class MinimapMarker : public Component {
 public:
  MinimapMarker() = default;
  explicit MinimapMarker(MarkerKind kind) : kind_(kind) {}

  MarkerKind kind() const { return kind_; }
  void SetKind(MarkerKind k) { kind_ = k; }
  // Default colour and size come from the kind until set.
  Color color() const;
  void SetColor(Color c);
  // Icon size in canvas units.
  float size() const;
  void SetSize(float s) { size_ = s; }
  // A picture instead of the kind's dot.
  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* s) { sprite_ = s; }
  // Out-of-range markers are pinned to the rim instead of hidden (home, goals).
  bool pinToEdge() const;
  void SetPinToEdge(bool on) { pinToEdge_ = on ? 1 : 0; }

  // Ordinary removal: the marker goes at the end of the frame.
  void Remove();

  // The live markers (enabled and active), in creation order.
  static const std::vector<MinimapMarker*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  MarkerKind kind_ = MarkerKind::Other;
  Color color_;
  bool colorSet_ = false;
  float size_ = 0;      // 0: the kind's default
  int pinToEdge_ = -1;  // -1: the kind's default
  const Sprite* sprite_ = nullptr;
};

}  // namespace engine
