// IconPainter: draws anti-aliased shapes into one square cell of an RGBA8 image, for the
// pictures generated at start-up. Each shape is a signed distance (negative inside);
// coverage is the distance clamped over one pixel, so edges are smooth at any size.
// Coordinates are in cell units 0..1 (x right, y down), scaled to the cell's pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "platform/core/Math.h"
#include "platform/ui/Color.h"

namespace engine {

class IconPainter {
 public:
  // The cell of `size` pixels at (x, y) in an image `stride` pixels wide.
  IconPainter(uint8_t* pixels, int stride, int x, int y, int size);

  enum class Mode { Over, Erase };
  void SetMode(Mode m) { mode_ = m; }
  // Later shapes are drawn scaled by `scale` and moved by `offset` (cell units), so an
  // icon drawn for the whole cell can be placed on a button disc.
  void SetTransform(Vec2 offset, float scale) {
    offset_ = offset;
    scale_ = scale;
  }

  void Circle(Vec2 c, float r, Color color);
  void Ring(Vec2 c, float r, float width, Color color);
  void Ellipse(Vec2 c, Vec2 radii, Color color);
  void RoundRect(Vec2 min, Vec2 max, float radius, Color color);
  // A thick line with round ends.
  void Line(Vec2 a, Vec2 b, float width, Color color);
  // An arc from angle a0 to a1 (radians, 0 = +x, clockwise on screen), round ends.
  void Arc(Vec2 c, float r, float a0, float a1, float width, Color color);
  void Polygon(std::initializer_list<Vec2> points, Color color);
  void Polygon(const Vec2* points, int count, Color color);
  void Star(Vec2 c, float outer, float inner, int points, Color color);
  // Vertical gradient fill of whatever is drawn by `shape` (distance in cell units).
  void Shape(const std::function<float(Vec2)>& distance, Vec2 min, Vec2 max, Color top, Color bottom);

  static float DistSegment(Vec2 p, Vec2 a, Vec2 b);
  static float DistPolygon(Vec2 p, const Vec2* pts, int n);
  static float DistRoundRect(Vec2 p, Vec2 min, Vec2 max, float r);

 private:
  void Blend(int px, int py, Color c, float coverage);

  uint8_t* pixels_;
  int stride_, x0_, y0_, size_;
  Mode mode_ = Mode::Over;
  Vec2 offset_{0.0f};
  float scale_ = 1.0f;
};

}  // namespace engine
