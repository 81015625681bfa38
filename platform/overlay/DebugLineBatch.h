// DebugLineBatch: coloured 3D line segments gathered for one frame of debug drawing.
// It is the physics world's PhysicsDebugDraw sink, so shape outlines land here; lines
// wholly outside the reach sphere around the camera are dropped on the way in (the
// ground's outline alone is millions of segments on a large world), and past
// `maxLines` the rest are counted but not kept. Storage is kept between frames.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsDebugDraw.h"

namespace engine {

struct DebugLineVertex {
  Vec3 position;
  Vec3 color;
};

class DebugLineBatch : public PhysicsDebugDraw {
 public:
  explicit DebugLineBatch(size_t maxLines = 400000) : maxLines_(maxLines) {}

  void Clear();
  // Keeps only lines with a point within `radius` of `centre`; radius <= 0 keeps all.
  void SetReach(const Vec3& centre, float radius);
  void Add(const Vec3& from, const Vec3& to, const Vec3& color);
  void Line(const Vec3& from, const Vec3& to, const Vec3& color) override { Add(from, to, color); }
  // A small three-axis cross, for points (destinations).
  void Cross(const Vec3& at, float size, const Vec3& color);

  const std::vector<DebugLineVertex>& vertices() const { return vertices_; }
  size_t lineCount() const { return vertices_.size() / 2; }
  // Lines offered since Clear(): kept, out of reach, and over the limit.
  size_t offered() const { return offered_; }
  size_t culled() const { return culled_; }
  size_t dropped() const { return dropped_; }

 private:
  bool InReach(const Vec3& a, const Vec3& b) const;

  std::vector<DebugLineVertex> vertices_;
  size_t maxLines_;
  Vec3 centre_{0.0f};
  float radiusSquared_ = 0.0f;
  size_t offered_ = 0;
  size_t culled_ = 0;
  size_t dropped_ = 0;
};

}  // namespace engine
