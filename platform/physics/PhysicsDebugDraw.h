// PhysicsDebugDraw: receives the outlines of the physics world's shapes for the
// developer overlay. The renderer implements it; the physics layer calls Line.
#pragma once

#include "platform/core/Math.h"

namespace engine {

class PhysicsDebugDraw {
 public:
  virtual ~PhysicsDebugDraw() = default;
  virtual void Line(const Vec3& from, const Vec3& to, const Vec3& color) = 0;
};

}  // namespace engine
