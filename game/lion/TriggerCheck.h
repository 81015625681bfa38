// TriggerCheck: the lion's dispatcher. Entering or leaving a tagged volume becomes a
// call on the level manager, the objectives or the tutorial; bumping into a rabbit or
// a chicken catches and eats it, with a short close-up.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class TriggerCheck : public engine::Component {
 public:
  static engine::Ref<engine::Entity> DeadAnimal;    // carcass at the last "Food" volume
  static engine::Ref<engine::Entity> FoodCollider;  // the last "Food" volume entered

  void OnTriggerEnter(engine::Entity& other) override;
  void OnTriggerExit(engine::Entity& other) override;
  void OnCollisionEnter(engine::Entity& other) override;

 private:
  // The close-up of a catch: camera1 for a rabbit, camera2 for a chicken.
  engine::TimedSequence camera1();
  engine::TimedSequence camera2();

  // Stills the prey and hangs it from the lion's jaw.
  static void TakeIntoJaw(engine::Entity& prey);
  static void FireEatAndPlaySound();
  static void ShowCloseUp(bool on);
};
