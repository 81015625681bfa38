// TaskTargetArrow: points the edge-of-screen arrow at the current task's target while
// it is off-screen: the task-1 point (a checkpoint, the mate, the cub) until task 1 is
// done, then the cave. Hunting tasks have no point of their own, so no arrow until
// the way home.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class EdgeArrow;
class Entity;
}  // namespace engine

class TaskTargetArrow : public engine::Component {
 public:
  engine::Ref<engine::EdgeArrow> Arrow;

  void LateUpdate() override;

  // The target's world position, if any (false when there is none right now).
  static bool CurrentTarget(engine::Vec3& out);
};
