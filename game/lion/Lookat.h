// Lookat: keeps its entity (a name label, a marker) turned towards the main camera.
#pragma once

#include "platform/core/Component.h"

class Lookat : public engine::Component {
 public:
  void FixedUpdate() override;
};
