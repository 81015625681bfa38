// KeyboardHint: shows its hint while the player plays with keyboard and mouse, and hides
// it once a finger touches the screen. The tutorial teaches the stick; a desktop player
// reading "drag the stick" also needs to hear which keys walk, run and turn.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class KeyboardHint : public engine::Component {
 public:
  engine::Ref<engine::Entity> hint;

  void Update() override;
};
