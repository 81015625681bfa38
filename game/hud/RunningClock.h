// RunningClock: shows the heads-up clock only while the countdown runs, so a level
// whose clock never starts (the tutorial) or has not started yet shows no frozen
// "00 : 00".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Entity;
}

class RunningClock : public engine::Component {
 public:
  engine::Ref<engine::Entity> Clock;

  void Update() override;
  void Fields(engine::FieldList& f) override;
};
