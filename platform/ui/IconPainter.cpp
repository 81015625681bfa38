/*
 * Rasterises shapes by measuring a signed distance at each pixel centre in a bounding box and
 * blending the colour in by coverage. The shape methods hand a distance function and a box to
 * Shape, which applies the transform, clips to the cell and passes covered pixels on to Blend; Arc
 * is made of Line calls and Star goes through Polygon. Mode and transform stay set until changed,
 * so the order of calls decides the picture. Pixels are written straight into the caller's buffer,
 * which must stay valid while drawing.
 */
#include "platform/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

IconPainter::IconPainter(uint8_t* pixels, int stride, int x, int y, int size)
    : pixels_(pixels), stride_(stride), x0_(x), y0_(y), size_(size) {}

// Does no bounds check of its own: px and py must lie inside the cell, which the clipped loops in
// Shape ensure.
void IconPainter::Blend(int px, int py, Color c, float coverage) {
  if (coverage <= 0.0f) return;
  uint8_t* d = pixels_ + (static_cast<size_t>(y0_ + py) * stride_ + (x0_ + px)) * 4;
  const float da = d[3] / 255.0f;
  // Erasing lowers only the stored alpha and ignores the shape's colour, its alpha included: full
  // coverage clears the pixel, half coverage halves its alpha.
  if (mode_ == Mode::Erase) {
    d[3] = static_cast<uint8_t>(std::lround(255.0f * da * (1.0f - coverage)));
    return;
  }
  const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  const float oa = sa + da * (1.0f - sa);
  if (oa <= 0.0f) return;
  const float src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    // Dividing by oa keeps the stored colour unpremultiplied. White at half coverage over opaque
    // black gives 128 grey, but over an empty pixel it stays pure white with alpha 128.
    const float v = (src[i] * sa + (d[i] / 255.0f) * da * (1.0f - sa)) / oa;
    d[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }
  d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void IconPainter::Shape(const std::function<float(Vec2)>& dist, Vec2 min, Vec2 max, Color top, Color bottom) {
  const float s = static_cast<float>(size_);
  min = offset_ + min * scale_;
  max = offset_ + max * scale_;
  // The two extra pixels leave room for the soft edge, and the clamping keeps a shape that
  // overhangs from writing into neighbouring cells.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x * s)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y * s)) - 2);
  const int x1 = std::min(size_, static_cast<int>(std::ceil(max.x * s)) + 2);
  const int y1 = std::min(size_, static_cast<int>(std::ceil(max.y * s)) + 2);
  const float h = std::max(1e-4f, max.y - min.y);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Vec2 p((px + 0.5f) / s, (py + 0.5f) / s);
      // The pixel goes back through the transform, so `dist` sees untransformed cell units. In
      // pixels, a distance of 0 gives half coverage, -0.5 full and 0.5 none.
      const float d = dist((p - offset_) / scale_) * scale_ * s;  // pixels
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const float t = std::clamp((p.y - min.y) / h, 0.0f, 1.0f);
      const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
      Blend(px, py, c, coverage);
    }
  }
}

float IconPainter::DistSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float t = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * t);
}

float IconPainter::DistPolygon(Vec2 p, const Vec2* v, int n) {
  float d = 1e9f;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    d = std::min(d, DistSegment(p, v[j], v[i]));
    // Even-odd test: each edge crossed to the right of p flips `inside`. The same strict
    // comparison for both ends counts a shared vertex once and skips level edges, so the division
    // is never by zero.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      inside = !inside;
    }
  }
  return inside ? -d : d;
}

float IconPainter::DistRoundRect(Vec2 p, Vec2 min, Vec2 max, float r) {
  const Vec2 c = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f - Vec2(r);
  const Vec2 q = glm::abs(p - c) - half;
  // `half` is already shrunk by r, so subtracting r rounds the corners. For a 0..1 box with r 0.2,
  // the point (1, 0.5) gives q = (0.2, -0.3) and a distance of 0.
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

void IconPainter::Circle(Vec2 c, float r, Color color) {
  Shape([&](Vec2 p) { return glm::length(p - c) - r; }, c - Vec2(r), c + Vec2(r), color, color);
}

void IconPainter::Ring(Vec2 c, float r, float w, Color color) {
  // r is the middle of the band, which reaches w/2 to either side.
  Shape([&](Vec2 p) { return std::abs(glm::length(p - c) - r) - w * 0.5f; }, c - Vec2(r + w), c + Vec2(r + w),
        color, color);
}

void IconPainter::Ellipse(Vec2 c, Vec2 radii, Color color) {
  // Approximate distance: scaled circle distance times the smaller radius.
  const float k = std::min(radii.x, radii.y);
  Shape([&](Vec2 p) { return (glm::length((p - c) / radii) - 1.0f) * k; }, c - radii, c + radii, color,
        color);
}

void IconPainter::RoundRect(Vec2 min, Vec2 max, float r, Color color) {
  Shape([&](Vec2 p) { return DistRoundRect(p, min, max, r); }, min, max, color, color);
}

void IconPainter::Line(Vec2 a, Vec2 b, float w, Color color) {
  Shape([&](Vec2 p) { return DistSegment(p, a, b) - w * 0.5f; }, glm::min(a, b) - Vec2(w),
        glm::max(a, b) + Vec2(w), color, color);
}

void IconPainter::Arc(Vec2 c, float r, float a0, float a1, float w, Color color) {
  // Pieces span at most about 0.15 radians; a quarter turn (1.57) gives 11. The absolute value
  // lets a1 be below a0.
  const int steps = std::max(2, static_cast<int>(std::abs(a1 - a0) / 0.15f) + 1);
  for (int i = 0; i < steps; ++i) {
    const float t0 = a0 + (a1 - a0) * i / steps, t1 = a0 + (a1 - a0) * (i + 1) / steps;
    Line(c + r * Vec2(std::cos(t0), std::sin(t0)), c + r * Vec2(std::cos(t1), std::sin(t1)), w, color);
  }
}

void IconPainter::Polygon(std::initializer_list<Vec2> points, Color color) {
  Polygon(points.begin(), static_cast<int>(points.size()), color);
}

void IconPainter::Polygon(const Vec2* pts, int n, Color color) {
  if (n < 3) return;
  Vec2 mn(1e9f), mx(-1e9f);
  for (int i = 0; i < n; ++i) {
    mn = glm::min(mn, pts[i]);
    mx = glm::max(mx, pts[i]);
  }
  Shape([&](Vec2 p) { return DistPolygon(p, pts, n); }, mn, mx, color, color);
}

void IconPainter::Star(Vec2 c, float outer, float inner, int points, Color color) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up, since y grows down, and alternates outer and inner corners: 5 points
    // give 10 corners, 36 degrees apart.
    const float a = -math::kPi / 2 + math::kPi * i / points;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
  Polygon(v.data(), static_cast<int>(v.size()), color);
}

}  // namespace engine
