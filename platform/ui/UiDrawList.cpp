/*
 * Gathers a frame's shapes into one vertex and one index buffer, cut into commands where the
 * texture or clip changes. Begin opens the frame. Each shape then reaches BeginPrimitive, which
 * selects the command and sets base_, before adding its vertices and indices. AddIndex offsets by
 * base_ and counts into the last command, so one primitive must be finished before the next is
 * begun.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Also drops clips left pushed by the previous frame. base_ needs no reset, because BeginPrimitive
// sets it before indices are added.
void UiDrawList::Begin(int screenWidth, int screenHeight) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  textures_.clear();
  clipStack_.clear();
  clip_ = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  coverIndex_ = kNoCover;
}

const UiTexture* UiDrawList::FindTexture(UiTextureId id) const {
  for (const UiTexture* t : textures_) {
    if (t->id() == id) return t;
  }
  return nullptr;
}

// Saves the old clip, so popping needs no recomputation: x 0..100 with 50..150 pushed becomes
// 50..100, and the pop brings back 0..100. The change reaches a command only when the next
// primitive begins.
void UiDrawList::PushClip(const UiRect& clip) {
  clipStack_.push_back(clip_);
  clip_ = clip_.Intersect(clip);
}

void UiDrawList::PopClip() {
  // An unmatched pop leaves the current clip as it is.
  if (clipStack_.empty()) return;
  clip_ = clipStack_.back();
  clipStack_.pop_back();
}

void UiDrawList::UseTexture(const UiTexture* texture) {
  const UiTextureId id = texture ? texture->id() : kUiNoTexture;
  // Neighbouring primitives with the same texture and clip share a command: three such rects make
  // one command of 18 indices.
  if (commands_.empty() || commands_.back().texture != id || !(commands_.back().clip == clip_)) {
    // A command that drew nothing is retargeted instead of left empty. Its firstIndex still holds,
    // since no index was added after it was opened.
    if (!commands_.empty() && commands_.back().indexCount == 0) {
      commands_.back().texture = id;
      commands_.back().clip = clip_;
    } else {
      commands_.push_back({id, clip_, static_cast<uint32_t>(indices_.size()), 0});
    }
  }
  if (texture && !FindTexture(id)) textures_.push_back(texture);
}

namespace {
// Grows at least geometrically: reserving exactly what one primitive needs would copy
// the whole buffer for every glyph of a long text.
template <class T>
void Grow(std::vector<T>& v, size_t more) {
  const size_t need = v.size() + more;
  // With size and capacity both 100 and 4 more needed, this reserves 200, not 104.
  if (need > v.capacity()) v.reserve(std::max(need, v.capacity() * 2));
}
}  // namespace

void UiDrawList::Reserve(size_t vertexCount, size_t indexCount) {
  Grow(vertices_, vertexCount);
  Grow(indices_, indexCount);
}

uint32_t UiDrawList::BeginPrimitive(const UiTexture* texture, int vertexCount) {
  UseTexture(texture);
  base_ = static_cast<uint32_t>(vertices_.size());
  // vertexCount is only a hint for the buffer size. The clamp keeps a negative count from turning
  // into a huge size_t.
  Grow(vertices_, static_cast<size_t>(std::max(0, vertexCount)));
  return base_;
}

void UiDrawList::AddRect(const UiRect& r, Color color, const UiTexture* texture, const UvRect& uv) {
  if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
  BeginPrimitive(texture, 4);
  const Rgba8 c = color.ToRgba8();
  // Pixel centres lie half a pixel inside the screen, so a rect this close to its edges
  // covers every one of them.
  const auto covers = [this](const UiRect& q) {
    constexpr float kSlack = 0.01f;
    return q.x <= kSlack && q.y <= kSlack && q.xMax() >= static_cast<float>(screenWidth_) - kSlack &&
           q.yMax() >= static_cast<float>(screenHeight_) - kSlack;
  };
  // Must run before the indices are added, so that the stored value is this rect's first index:
  // after two earlier rects it is 12. The clip has to cover the screen too, or the scissor would
  // leave part of what lies below visible. A later cover overwrites an earlier one.
  if (!texture && c.a == 255 && screenWidth_ > 0 && screenHeight_ > 0 && covers(r) && covers(clip_))
    coverIndex_ = static_cast<uint32_t>(indices_.size());
  AddVertex({r.x, r.y}, {uv.u0, uv.v0}, c);
  AddVertex({r.xMax(), r.y}, {uv.u1, uv.v0}, c);
  AddVertex({r.xMax(), r.yMax()}, {uv.u1, uv.v1}, c);
  AddVertex({r.x, r.yMax()}, {uv.u0, uv.v1}, c);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) AddIndex(i);
}

void UiDrawList::AddQuad(const Vec2 pos[4], const Vec2 uv[4], Color color, const UiTexture* texture) {
  AddConvexPolygon(pos, uv, 4, color, texture);
}

void UiDrawList::AddRotatedSquare(Vec2 center, float half, float angle, Color color, const UiTexture* texture,
                                  const UvRect& uv) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  // A quarter turn takes the corner (-half, -half) to (half, -half), top left to top right. The
  // uvs stay with their corners, so the picture turns too.
  auto rot = [&](Vec2 v) { return center + Vec2(v.x * cs - v.y * sn, v.x * sn + v.y * cs); };
  const Vec2 pos[4] = {rot({-half, -half}), rot({half, -half}), rot({half, half}), rot({-half, half})};
  const Vec2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
  AddQuad(pos, uvs, color, texture);
}

void UiDrawList::AddConvexPolygon(const Vec2* pos, const Vec2* uv, int count, Color color,
                                  const UiTexture* texture) {
  if (count < 3 || color.a <= 0) return;
  BeginPrimitive(texture, count);
  const Rgba8 c = color.ToRgba8();
  // Without uvs each vertex samples the middle of the texture.
  for (int i = 0; i < count; ++i) AddVertex(pos[i], uv ? uv[i] : Vec2(0.5f), c);
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. A concave outline would be filled
  // outside its edges.
  for (int i = 1; i + 1 < count; ++i) {
    AddIndex(0);
    AddIndex(static_cast<uint32_t>(i));
    AddIndex(static_cast<uint32_t>(i + 1));
  }
}

void UiDrawList::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  const Vec2 p[3] = {a, b, c};
  AddConvexPolygon(p, nullptr, 3, color, nullptr);
}

void UiDrawList::AddCircle(Vec2 center, float radius, Color color, int segments) {
  if (radius <= 0 || color.a <= 0 || segments < 3) return;
  BeginPrimitive(nullptr, segments + 1);
  const Rgba8 c = color.ToRgba8();
  AddVertex(center, {0.5f, 0.5f}, c);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(center + Vec2(std::cos(a), std::sin(a)) * radius, {0.5f, 0.5f}, c);
  }
  for (int i = 0; i < segments; ++i) {
    AddIndex(0);
    AddIndex(static_cast<uint32_t>(1 + i));
    // The modulo closes the circle: with 32 segments the last triangle is 0, 32, 1.
    AddIndex(static_cast<uint32_t>(1 + (i + 1) % segments));
  }
}

void UiDrawList::AddRing(Vec2 center, float radius, float thickness, Color color, int segments) {
  if (radius <= 0 || thickness <= 0 || color.a <= 0 || segments < 3) return;
  // A thickness of radius or more brings the inner edge to the centre and fills the disc.
  const float inner = std::max(0.0f, radius - thickness);
  BeginPrimitive(nullptr, segments * 2);
  const Rgba8 c = color.ToRgba8();
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 d(std::cos(a), std::sin(a));
    AddVertex(center + d * radius, {0.5f, 0.5f}, c);
    AddVertex(center + d * inner, {0.5f, 0.5f}, c);
  }
  for (int i = 0; i < segments; ++i) {
    // Outer points have even indices and inner points odd ones. With 32 segments the last piece
    // joins 62 and 63 back to 0 and 1.
    const uint32_t o0 = static_cast<uint32_t>(2 * i), i0 = o0 + 1;
    const uint32_t o1 = static_cast<uint32_t>(2 * ((i + 1) % segments)), i1 = o1 + 1;
    for (uint32_t k : {o0, o1, i1, o0, i1, i0}) AddIndex(k);
  }
}

void UiDrawList::AddLine(Vec2 a, Vec2 b, float thickness, Color color) {
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A zero-length line has no direction, and dividing by len would fail.
  if (len <= 0 || thickness <= 0) return;
  // The normal is half the thickness long: from (0,0) to (10,0) with thickness 4 it is (0,2), so
  // the quad spans y -2 to 2. The ends are not extended.
  const Vec2 n = Vec2(-d.y, d.x) / len * (thickness * 0.5f);
  const Vec2 p[4] = {a + n, b + n, b - n, a - n};
  AddConvexPolygon(p, nullptr, 4, color, nullptr);
}

}  // namespace engine
