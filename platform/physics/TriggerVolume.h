// TriggerVolume: a trigger box, the volumes the world is marked with ("Water", "Food",
// "Home", checkpoints). It reports entries and exits; the entity's tag says what it is.
#pragma once

#include "platform/physics/BoxCollider.h"

namespace engine {

class TriggerVolume : public BoxCollider {
 public:
  TriggerVolume() { isTrigger = true; }
  explicit TriggerVolume(const Vec3& boxSize, const Vec3& boxCenter = Vec3(0.0f))
      : BoxCollider(boxSize, boxCenter) {
    isTrigger = true;
  }
};

}  // namespace engine
