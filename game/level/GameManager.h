// GameManager: the level scene's level manager (level start, completion, failure,
// action cool-downs).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> instance;  // newer copy overwrites
  static int EnemyKilled;                    // kills since the level scene started
};
