// EdgeArrow: an arrow on the rim of its rect (usually the whole screen) pointing
// towards something off-screen, with how far it is written beside it. Whoever owns
// it says where to point each frame; it draws nothing while not pointing.
#pragma once

#include "platform/ui/UiElement.h"

namespace engine {

class EdgeArrow : public UiElement {
 public:
  EdgeArrow() { raycastTarget_ = false; }

  // `direction`: screen-space, x right and y up, need not be unit length.
  void PointTowards(Vec2 direction, float metres);
  void Hide() { pointing_ = false; }
  bool pointing() const { return pointing_; }
  Vec2 direction() const { return direction_; }
  void SetColor(Color c) { color_ = c; }

  // Where the arrow sits for the current direction, in window pixels.
  Vec2 ArrowCentre(const UiRect& rect) const;

  void Draw(UiDrawContext& ctx, const UiRect& rect) override;
  void Fields(FieldList& f) override;

 private:
  bool pointing_ = false;
  Vec2 direction_{0.0f, 1.0f};
  float metres_ = 0.0f;
  Color color_ = Color::Hex(0xFFD23AFF);
};

}  // namespace engine
