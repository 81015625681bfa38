// GroundRibbon: a flat band laid along a line of points on the ground, drawn over the
// world (blended, never hiding what stands on it) with marks that flow from its first
// point towards its last. The points are world positions, already lifted clear of the
// ground by whoever sets them. Drawn only while enabled, active and at least two points long.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class GroundRibbon : public Component {
 public:
  Vec4 color{1.0f, 0.8f, 0.3f, 0.85f};  // rgb, opacity
  float width = 0.8f;                   // metres across
  float flowSpeed = 1.5f;               // metres a second the marks move along it

  // Copies the line (keeps its storage, so a line of the same or smaller length costs
  // no allocation).
  void SetPoints(const std::vector<Vec3>& points);
  void ClearPoints() {
    points_.clear();
    pointCount_ = 0;
  }
  const std::vector<Vec3>& points() const { return points_; }

  // Every ribbon that is enabled and active in hierarchy, in no set order.
  static const std::vector<GroundRibbon*>& Visible();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;

 private:
  std::vector<Vec3> points_;
  int visibleIndex_ = -1;
  int pointCount_ = 0;  // for scripts
};

}  // namespace engine
