// TriggerCheck: turns the lion's entries into tagged volumes into game calls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class TriggerCheck : public engine::Component {
 public:
  static engine::Ref<engine::Entity> DeadAnimal;    // carcass at the last "Food" volume
  static engine::Ref<engine::Entity> FoodCollider;  // the last "Food" volume entered
};
