// EnemyAI: prey and wild-animal behaviour.
#pragma once

#include "platform/core/Component.h"

class EnemyAI : public engine::Component {
 public:
  static int CurrentPlayerDamage;  // damage of the animal that last started an attack
  static bool Dead;                // while set, every animal stands down and idles
};
