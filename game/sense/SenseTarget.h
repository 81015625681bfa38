// SenseTarget: where the sense view's trail leads, the current task's target.
//   In the tutorial: the goat while it is out and alive, else the checkpoint that is on.
//   In a level: while the task is a hunt with no point of its own, the nearest live
//   animal of the named kind (else the nearest prey, else any animal); otherwise the
//   point the target arrow shows: the task-1 point, the mate or cub, then home.
//   In free roam: the nearest live prey.
#pragma once

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SenseTarget {
 public:
  // False when there is nothing to lead to right now. `animals`: the level's creatures.
  static bool Find(const engine::Vec3& lion, const std::vector<engine::Ref<engine::Entity>>& animals,
                   engine::Vec3& out);

 private:
  static bool Tutorial(engine::Vec3& out, bool& inTutorial);
  static bool NearestQuarry(const engine::Vec3& lion, const std::vector<engine::Ref<engine::Entity>>& animals,
                            engine::Vec3& out);
};
