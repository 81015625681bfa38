// coin: a coin in the world, collected when the lion runs through it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class coin : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Entity>> particles;  // entries 0 and 1: pick-up effects

  void OnTriggerEnter(engine::Entity& other) override;

 private:
  engine::TimedSequence destroy();
};
