// LevelObjectivesChecker: one level world's tasks and their completion.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelObjectivesChecker : public engine::Component {
 public:
  static engine::Ref<LevelObjectivesChecker> Instance;  // newer copy overwrites
};
