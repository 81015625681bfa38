// BlendTreeController: the player lion's movement, flight, attacks, feeding and death.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BlendTreeController : public engine::Component {
 public:
  static engine::Ref<BlendTreeController> Instance;  // newer copy overwrites
  static int CurrentLionDamage;                      // relayed to the lion's damage boxes
};
