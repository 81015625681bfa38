// RotateCam: circles its entity around a fixed point, facing it (the showcase camera of
// the end screens). The point is where the target stood before the first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class RotateCam : public engine::Component {
 public:
  engine::Ref<engine::Entity> target;
  float speedMod = 10;  // the orbit turns 20 x speedMod degrees per second

  void Start() override;
  void Update() override;
  void Fields(engine::FieldList& f) override;

 private:
  engine::Vec3 point{0.0f};
  bool hasPoint_ = false;  // no target, no orbit
};
