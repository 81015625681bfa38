// HintWhileActive: shows a hint for as long as a watched entity is active. The tutorial
// turns the cave's volume on when the lion lands, and nothing else says that the last
// step is the walk home: this puts the words up exactly while that volume waits.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class HintWhileActive : public engine::Component {
 public:
  engine::Ref<engine::Entity> watched;
  engine::Ref<engine::Entity> hint;

  void Update() override;
};
