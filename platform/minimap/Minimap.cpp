/*
 * Draws a round map from sprites and text, and converts world positions to points on it. Draw adds
 * the disc, the ring and the north letter, then the markers and last the target's arrow. MapPoint
 * does the projection for both Draw and WorldToMap, and Heading supplies the one yaw that turns
 * the points, the letter or the arrow. Without a target the disc, ring and letter are still drawn.
 */
#include "platform/minimap/Minimap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Entity.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiBuilder.h"

namespace engine {

namespace {
// Yaw of the target in radians: 0 facing north (+Z), growing towards east (+X).
float YawOf(const Entity& e) {
  const Vec3 f = e.transform().forward();
  return std::atan2(f.x, f.z);
}

// The picture a kind of marker shows when it has none of its own: the cave and the
// task points stand out from the dots of animals.
const Sprite* KindIcon(MarkerKind k) {
  static const Sprite* const home = Sprites::Get("home");
  static const Sprite* const star = Sprites::Get("star_full");
  switch (k) {
    case MarkerKind::Home:
      return home;
    case MarkerKind::Checkpoint:
    case MarkerKind::Objective:
      return star;
    default:
      // Null makes Draw fall back to the plain circle.
      return nullptr;
  }
}
}  // namespace

float Minimap::Heading() const {
  // The heading entity wins while its Ref still resolves; otherwise the target's yaw is used, and
  // 0 (north) when there is neither.
  if (const Entity* h = headingFrom_.Get()) return YawOf(*h);
  const Entity* t = target_.Get();
  return t ? YawOf(*t) : 0.0f;
}

void Minimap::SetColors(Color background, Color border) {
  background_ = background;
  border_ = border;
}

Vec2 Minimap::MapPoint(const Vec3& world, const UiRect& rect, bool* inside) const {
  const Vec2 center = rect.center();
  // The same 0.92 as Draw's inner radius; the two must agree, or in-range markers and pinned ones
  // would be placed against different rims.
  const float radius = std::min(rect.w, rect.h) * 0.5f * 0.92f;
  const Entity* t = target_.Get();
  if (!t || worldRadius_ <= 0) {
    if (inside) *inside = false;
    return center;
  }
  const Vec3 tp = t->transform().position();
  float east = world.x - tp.x, north = world.z - tp.z;
  // Height is ignored: distance is measured on the ground plane, before any turning, which would
  // not change it.
  if (inside) *inside = east * east + north * north <= worldRadius_ * worldRadius_;
  if (rotateWithTarget_) {
    const float yaw = Heading(), c = std::cos(yaw), s = std::sin(yaw);
    // Turns the offset so that the heading points up. Facing east (yaw 90 degrees), a marker 10 m
    // east has east = 10, north = 0 and becomes e2 = 0, n2 = 10, straight ahead.
    const float e2 = east * c - north * s, n2 = east * s + north * c;
    east = e2;
    north = n2;
  }
  // North is negated because screen y grows downwards. In a 220 pixel rect at 60 m the radius is
  // 101.2 pixels, so 30 m east lands 50.6 pixels right of the centre.
  return center + Vec2(east, -north) * (radius / worldRadius_);
}

Vec2 Minimap::WorldToMap(const Vec3& world, bool* inside) const {
  return MapPoint(world, ScreenRect(), inside);
}

void Minimap::Draw(UiDrawContext& ctx, const UiRect& rect) {
  if (rect.empty()) return;
  static const Sprite* const circle = Sprites::Get("circle");
  static const Sprite* const ring = Sprites::Get("ring_thin");
  static const Sprite* const arrow = Sprites::Get("map_arrow");
  const Vec2 center = rect.center();
  const float half = std::min(rect.w, rect.h) * 0.5f;
  const float inner = half * 0.92f;
  UiDrawList& list = ctx.list;
  list.AddRect({center.x - half, center.y - half, 2 * half, 2 * half}, background_ * ctx.tint,
               circle->texture, circle->uv);
  list.AddRect({center.x - half, center.y - half, 2 * half, 2 * half}, border_ * ctx.tint, ring->texture,
               ring->uv);

  const Entity* t = target_.Get();
  const float yaw = Heading();
  // North: a letter on the rim, turning with the map when the map turns.
  {
    // Facing east on a turning map gives a = -90 degrees, which puts the letter at the left.
    const float a = rotateWithTarget_ ? -yaw : 0.0f;
    const Vec2 n = center + Vec2(std::sin(a), -std::cos(a)) * (inner - 10.0f * ctx.scale);
    const float s = 24.0f * ctx.scale;
    const TextStyle st{std::max(1, static_cast<int>(std::lround(14.0f * ctx.scale))), true, 1.0f};
    TextLayout::Draw(list, "N", {n.x - s * 0.5f, n.y - s * 0.5f, s, s}, st, TextAlign::MiddleCenter, false,
                     border_ * ctx.tint);
  }
  if (t) {
    for (const MinimapMarker* m : MinimapMarker::All()) {
      if (!m->isActiveAndEnabled() || &m->entity() == t) continue;
      bool inside = false;
      Vec2 p = MapPoint(m->entity().transform().position(), rect, &inside);
      const float size = m->size() * ctx.scale;
      if (!inside) {
        if (!m->pinToEdge()) continue;
        const Vec2 d = p - center;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // MapPoint returns the centre itself when worldRadius_ is not positive; the test avoids
        // dividing by that zero length. Half the icon's size is taken off so that it stays within
        // the rim.
        if (len > 0) p = center + d / len * (inner - size * 0.5f);
      }
      const Sprite* own = m->sprite() ? m->sprite() : KindIcon(m->kind());
      const Sprite* icon = own ? own : circle;
      const float h = size * 0.5f, o = h + std::max(1.0f, ctx.scale * 1.5f);
      // A dark disc under every dot and icon, so each reads on any ground colour.
      list.AddRect({p.x - o, p.y - o, 2 * o, 2 * o}, Color{0, 0, 0, 0.6f} * ctx.tint, circle->texture,
                   circle->uv);
      list.AddRect({p.x - h, p.y - h, size, size}, m->color() * ctx.tint, icon->texture, icon->uv);
      if (!inside) {
        // Pinned to the rim: how far, written just inside it.
        const Vec3 d = m->entity().transform().position() - t->transform().position();
        const int metres = static_cast<int>(std::lround(std::sqrt(d.x * d.x + d.z * d.z)));
        // Room for the longest int, the unit and the terminator.
        char label[16];
        std::snprintf(label, sizeof label, "%d m", metres);
        const Vec2 in = center + (p - center) * 0.72f;
        const float w = 52.0f * ctx.scale, lh = 16.0f * ctx.scale;
        const TextStyle st{std::max(1, static_cast<int>(std::lround(12.0f * ctx.scale))), true, 1.0f};
        TextLayout::Draw(list, label, {in.x - w * 0.5f, in.y - lh * 0.5f, w, lh}, st, TextAlign::MiddleCenter,
                         false, Color::White() * ctx.tint);
      }
    }
    // The target itself: an arrow along its heading (always up when the map turns).
    const float a = rotateWithTarget_ ? 0.0f : yaw;
    list.AddRotatedSquare(center, 13.0f * ctx.scale, a, Color::White() * ctx.tint, arrow->texture, arrow->uv);
  }
}

Minimap& Minimap::Add(UiBuilder& ui, Entity& parent, const UiLayout& layout) {
  return ui.AddNode(parent, "Minimap", layout).AddComponent<Minimap>();
}

Minimap& Minimap::Add(UiBuilder& ui, Entity& parent) {
  return Add(ui, parent, UiLayout::Inset(UiAnchor::TopRight, 20, 20, {220, 220}));
}

}  // namespace engine
