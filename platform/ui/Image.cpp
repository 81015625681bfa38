/*
 * Turns a rectangle, a tint and an optional sprite into draw-list geometry. Draw works out the
 * final colour and the aspect-corrected rectangle, then picks one of three paths: a single quad, a
 * 3 by 3 grid with fixed borders, or a partial fill. The fill path trims texture coordinates along
 * with the shape, so the picture is uncovered rather than squeezed. The image type decides the
 * path; SetSprite updates it from the sprite, but leaves a Filled image as it is.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprites.h"

namespace engine {

namespace {
// Plain images draw without a texture: a software rasteriser then skips the texture
// fetch for every pixel they cover (a full-screen dimmer is a whole frame of them).
const Sprite& PlainSprite() {
  static const Sprite plain{.name = "plain", .texture = nullptr, .uv = {0.0f, 0.0f, 1.0f, 1.0f}};
  return plain;
}

float Angle(FillOrigin o) {
  switch (o) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Bottom:
      return math::kPi * 0.5f;
    case FillOrigin::Left:
      return math::kPi;
    case FillOrigin::Top:
      break;
  }
  return -math::kPi * 0.5f;  // screen y grows down, so up is -90 degrees
}

// fmod keeps the sign of its input, so negative angles need a turn added: -pi/2 becomes 3pi/2.
float Wrap2Pi(float a) {
  const float t = std::fmod(a, 2.0f * math::kPi);
  return t < 0 ? t + 2.0f * math::kPi : t;
}
}  // namespace

Image::Image(Color color, const Sprite* sprite) : color_(color) { SetSprite(sprite); }

void Image::SetSprite(const Sprite* sprite) {
  sprite_ = sprite;
  // Filled is kept so that changing the icon of a cool-down overlay doesn't lose its fill
  // settings.
  if (type_ != ImageType::Filled) type_ = sprite && sprite->sliced() ? ImageType::Sliced : ImageType::Simple;
}

void Image::SetSprite(std::string_view name) { SetSprite(Sprites::Get(name)); }

void Image::SetFillAmount(float amount) {
  // NaN needs its own test because clamp's comparisons are all false for it and would let it
  // through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFill(FillMethod method, FillOrigin origin, bool clockwise) {
  type_ = ImageType::Filled;
  fillMethod_ = method;
  fillOrigin_ = origin;
  fillClockwise_ = clockwise;
}

void Image::Draw(UiDrawContext& ctx, const UiRect& rectIn) {
  const Color c = color_ * ctx.tint;
  if (c.a <= 0.0f || rectIn.empty()) return;
  UiRect rect = rectIn;
  const Sprite& sp = sprite_ ? *sprite_ : PlainSprite();
  if (preserveAspect_ && sprite_ && sp.size.x > 0 && sp.size.y > 0) {
    const float aspect = sp.size.x / sp.size.y;
    // Shrinks the side that is too long and centres the result. A square sprite in a 200 by 100
    // rectangle becomes 100 by 100, moved right by 50.
    if (rect.w / rect.h > aspect) {
      const float w = rect.h * aspect;
      rect = {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
    } else {
      const float h = rect.w / aspect;
      rect = {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
    }
  }
  if (type_ == ImageType::Filled) {
    DrawFilled(ctx, rect, c);
  } else if (type_ == ImageType::Sliced && sp.sliced()) {
    DrawSliced(ctx, rect, c);
  } else {
    ctx.list.AddRect(rect, c, sp.texture, sp.uv);
  }
}

void Image::DrawFilled(UiDrawContext& ctx, const UiRect& r, Color c) {
  if (fillAmount_ <= 0.0f) return;
  const Sprite& sp = sprite_ ? *sprite_ : PlainSprite();
  const UvRect& uv = sp.uv;
  const float f = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    // Any origin other than Right fills from the left. From the right with f = 0.25 and a width of
    // 200, the part is the last 50 units and shows the sprite from 0.75 to 1.
    const bool fromRight = fillOrigin_ == FillOrigin::Right;
    const float w = r.w * f;
    const UiRect part{fromRight ? r.xMax() - w : r.x, r.y, w, r.h};
    const float s0 = fromRight ? 1 - f : 0, s1 = fromRight ? 1 : f;
    ctx.list.AddRect(part, c, sp.texture, {uv.Lerp(s0, 0).x, uv.v0, uv.Lerp(s1, 0).x, uv.v1});
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    // Any origin other than Top fills from the bottom; at f = 0.25 that shows the lowest quarter
    // of the sprite, 0.75 to 1.
    const bool fromTop = fillOrigin_ == FillOrigin::Top;
    const float h = r.h * f;
    const UiRect part{r.x, fromTop ? r.y : r.yMax() - h, r.w, h};
    const float t0 = fromTop ? 0 : 1 - f, t1 = fromTop ? f : 1;
    ctx.list.AddRect(part, c, sp.texture, {uv.u0, uv.Lerp(0, t0).y, uv.u1, uv.Lerp(0, t1).y});
    return;
  }
  // Radial: the sector from the origin direction, sweeping f of a turn, cut to the rect.
  const Vec2 center = r.center(), half = r.size() * 0.5f;
  const float start = Angle(fillOrigin_);
  const float sweep = f * 2.0f * math::kPi;
  const float dir = fillClockwise_ ? 1.0f : -1.0f;  // clockwise on screen = growing angle
  // Finds where the ray at angle a leaves the rectangle: the nearer of the vertical and horizontal
  // sides. A ray along an axis never meets the sides parallel to it, so that distance is set huge
  // instead of dividing by almost zero.
  auto boundary = [&](float a) {
    const Vec2 d(std::cos(a), std::sin(a));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return center + d * std::min(tx, ty);
  };
  // Corners in the order the sweep meets them.
  float cornerRel[4];
  Vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = corners[i] - center;
    // Angle from the start, measured in the sweep direction, so sorting and the sweep test work
    // the same both ways round.
    cornerRel[i] = Wrap2Pi(dir * (std::atan2(d.y, d.x) - start));
  }
  int order[4] = {0, 1, 2, 3};
  std::sort(order, order + 4, [&](int a, int b) { return cornerRel[a] < cornerRel[b]; });

  auto uvOf = [&](Vec2 p) { return uv.Lerp((p.x - r.x) / r.w, (p.y - r.y) / r.h); };
  const Rgba8 col = c.ToRgba8();
  // Seven is the most a fan can need: the centre, two boundary points and four corners.
  ctx.list.BeginPrimitive(sp.texture, 7);
  ctx.list.AddVertex(center, uvOf(center), col);
  const Vec2 b0 = boundary(start);
  ctx.list.AddVertex(b0, uvOf(b0), col);
  uint32_t n = 2;
  for (int k : order) {
    // A corner exactly at the start or end of the sweep is left out, as the boundary point already
    // covers it. On a square filled clockwise from the top by a quarter, only the top right corner
    // (45 degrees) is inside, giving 4 vertices and 2 triangles.
    if (cornerRel[k] > 0.0f && cornerRel[k] < sweep) {
      ctx.list.AddVertex(corners[k], uvOf(corners[k]), col);
      ++n;
    }
  }
  const Vec2 b1 = boundary(start + dir * sweep);
  ctx.list.AddVertex(b1, uvOf(b1), col);
  ++n;
  for (uint32_t i = 1; i + 1 < n; ++i) {
    ctx.list.AddIndex(0);
    ctx.list.AddIndex(i);
    ctx.list.AddIndex(i + 1);
  }
}

void Image::DrawSliced(UiDrawContext& ctx, const UiRect& r, Color c) {
  const Sprite& sp = *sprite_;
  // Borders are in texture pixels (left, top, right, bottom); this converts them to screen size.
  // The floor prevents division by zero.
  const float toScreen = ctx.scale / std::max(0.01f, sp.pixelsPerUnit);
  float l = sp.border.x * toScreen, t = sp.border.y * toScreen, rr = sp.border.z * toScreen,
        b = sp.border.w * toScreen;
  // Edges wider than the image shrink together, so small images keep their shape.
  if (l + rr > r.w) {
    // With borders of 30 and 10 in a width of 20, k is 0.5 and they become 15 and 5, leaving no
    // middle column. The texture coordinates below stay unshrunk, so the whole border art still
    // shows, only smaller.
    const float k = r.w / (l + rr);
    l *= k;
    rr *= k;
  }
  if (t + b > r.h) {
    const float k = r.h / (t + b);
    t *= k;
    b *= k;
  }
  const float tw = sp.texture ? static_cast<float>(sp.texture->width()) : 1.0f;
  const float th = sp.texture ? static_cast<float>(sp.texture->height()) : 1.0f;
  const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.y, r.y + t, r.yMax() - b, r.yMax()};
  const float us[4] = {sp.uv.u0, sp.uv.u0 + sp.border.x / tw, sp.uv.u1 - sp.border.z / tw, sp.uv.u1};
  const float vs[4] = {sp.uv.v0, sp.uv.v0 + sp.border.y / th, sp.uv.v1 - sp.border.w / th, sp.uv.v1};
  const Rgba8 col = c.ToRgba8();
  ctx.list.BeginPrimitive(sp.texture, 16);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) ctx.list.AddVertex({xs[x], ys[y]}, {us[x], vs[y]}, col);
  }
  for (uint32_t y = 0; y < 3; ++y) {
    for (uint32_t x = 0; x < 3; ++x) {
      const uint32_t i = y * 4 + x;
      // Two triangles per cell in a grid four vertices wide: +1 is the next column, +4 the next
      // row. The middle cell starts at 5 and uses 5, 6, 10 and 5, 10, 9.
      for (uint32_t k : {i, i + 1, i + 5, i, i + 5, i + 4}) ctx.list.AddIndex(k);
    }
  }
}

void Image::Fields(FieldList& f) {
  f.Add("fillAmount", fillAmount_);
  f.Add("color.r", color_.r);
  f.Add("color.g", color_.g);
  f.Add("color.b", color_.b);
  f.Add("color.a", color_.a);
}

}  // namespace engine
