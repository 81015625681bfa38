// FirstHuntGoat: sizes the tutorial's goat to the lion that hunts it. When the goat
// comes out for the hunt, its health is set to exactly `blows` blows of the lion in
// play, so the claw combo the tutorial teaches brings it down (and a breath of fire
// still finishes it when a blow missed).
#pragma once

#include "platform/core/Component.h"

class FirstHuntGoat : public engine::Component {
 public:
  int blows = 3;

  void OnEnable() override;
};
