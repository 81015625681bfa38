// Doors: opens its door the first time the lion walks into the door's volume.
#pragma once

#include "platform/core/Component.h"

class Doors : public engine::Component {
 public:
  void OnTriggerEnter(engine::Entity& other) override;
};
