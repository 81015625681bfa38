/*
 * Keeps a unit direction and a distance, and from them draws a turned arrow on a dark disc with
 * the metres written beside it. PointTowards has to run before Draw shows anything; Draw then asks
 * ArrowCentre for the spot and lays the disc, the arrow and the label over each other in that
 * order.
 */
#include "platform/ui/EdgeArrow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

namespace {
// Clear of the corners' buttons and the screen's very edge.
constexpr float kMargin = 90.0f;
constexpr float kHalf = 26.0f;
}  // namespace

void EdgeArrow::PointTowards(Vec2 direction, float metres) {
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // Written as a negated test so that a NaN length also hides the arrow; direction_ keeps its last
  // value.
  if (!(len > 1e-6f)) {
    pointing_ = false;
    return;
  }
  direction_ = direction / len;
  metres_ = metres;
  pointing_ = true;
}

Vec2 EdgeArrow::ArrowCentre(const UiRect& rect) const {
  const Vec2 c = rect.center();
  // At least 1, so a rect under 180 pixels wide or high still gives a usable box.
  const float hx = std::max(1.0f, rect.w * 0.5f - kMargin), hy = std::max(1.0f, rect.h * 0.5f - kMargin);
  // Screen y grows downwards.
  const Vec2 d(direction_.x, -direction_.y);
  const float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e9f;
  const float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e9f;
  // The nearer of the two edge crossings wins. In a 1280x720 rect the box is 550 by 270 either
  // side of the centre; pointing up and right at 45 degrees gives about 778 and 382, so the arrow
  // stops at the top edge.
  return c + d * std::min(tx, ty);
}

void EdgeArrow::Draw(UiDrawContext& ctx, const UiRect& rect) {
  if (!pointing_ || rect.empty()) return;
  static const Sprite* const arrow = Sprites::Get("map_arrow");
  static const Sprite* const disc = Sprites::Get("circle");
  const Vec2 at = ArrowCentre(rect);
  const float half = kHalf * ctx.scale;
  UiDrawList& list = ctx.list;
  list.AddRect({at.x - half * 1.3f, at.y - half * 1.3f, half * 2.6f, half * 2.6f},
               Color{0, 0, 0, 0.45f} * ctx.tint, disc->texture, disc->uv);
  // The sprite points up; turn it to the direction (screen y down).
  const float angle = std::atan2(direction_.x, direction_.y);
  list.AddRotatedSquare(at, half, angle, color_ * ctx.tint, arrow->texture, arrow->uv);
  char label[16];
  std::snprintf(label, sizeof label, "%d m", static_cast<int>(std::lround(std::max(0.0f, metres_))));
  const float w = 90.0f * ctx.scale, h = 24.0f * ctx.scale;
  // Stepped back against the direction, so the label lies on the inner side of the arrow.
  const Vec2 textAt = at - Vec2(direction_.x, -direction_.y) * (half * 2.2f);
  const TextStyle st{std::max(1, static_cast<int>(std::lround(18.0f * ctx.scale))), true, 1.0f};
  TextLayout::Draw(list, label, {textAt.x - w * 0.5f, textAt.y - h * 0.5f, w, h}, st, TextAlign::MiddleCenter,
                   false, Color::White() * ctx.tint);
}

void EdgeArrow::Fields(FieldList& f) {
  f.Add("pointing", pointing_);
  f.Add("metres", metres_);
}

}  // namespace engine
