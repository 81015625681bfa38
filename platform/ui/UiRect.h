// UiRect: an axis-aligned rectangle in screen or canvas space. The interface works
// top-left origin, y down, like window pixels: (x, y) is the top-left corner.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;

  static UiRect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Half-open on the far edges, so neighbouring rects never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  UiRect Intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  bool operator==(const UiRect&) const = default;
};

// A region of a texture in normalised coordinates, v = 0 at the top row.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Vec2 Lerp(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

}  // namespace engine
