// VirtualCamera: a camera rig that does not draw by itself; the CameraBrain on the main
// camera takes its placement from the live virtual camera of highest priority. Each
// LateUpdate phase the rig moves its own entity towards the follow target plus an
// offset in the target's space (smoothed by `damping`) and turns it to the look-at
// target. Switching a rig's entity on or off is how the game changes cameras.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  VirtualCamera() = default;

  // The entity whose placement the rig keeps its offset from; empty = stay put.
  Ref<Entity> Follow;
  // The entity the rig turns to face; empty = take the follow target's heading.
  Ref<Entity> LookAt;

  // Offset from the follow target, in the target's own space (x right, y up, z forward,
  // so a chase camera sits at negative z). Only the target's yaw is used unless
  // `followPitch` is set, so the view does not roll with a galloping body.
  Vec3 followOffset{0.0f, 2.5f, -6.0f};
  bool followPitch = false;
  // Seconds to cover most of the distance to the wanted position (0 = at once).
  float positionDamping = 0.25f;
  float rotationDamping = 0.1f;
  // Point looked at, relative to the look-at target (world axes).
  Vec3 lookAtOffset{0.0f, 0.8f, 0.0f};
  float fieldOfView = 55.0f;
  int priority = 10;

  // Moves the rig's entity for a frame of `dt` seconds. `snap` skips the damping.
  void UpdateRig(float dt, bool snap = false);
  // Jumps to the wanted placement on the next update (after teleports, level start).
  void Snap() { snapNext_ = true; }

  // Enabled and active in hierarchy rigs.
  static const std::vector<VirtualCamera*>& live();
  // The live rig of highest priority (ties: the most recently switched on).
  static VirtualCamera* Highest();
  uint64_t activatedAt() const { return activatedAt_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;

 private:
  int index_ = -1;
  uint64_t activatedAt_ = 0;
  bool snapNext_ = true;
};

}  // namespace engine
