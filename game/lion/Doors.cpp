/*
 * Plays "Door_open" when an entity tagged "Player" enters; other entities leave the trigger armed.
 */
#include "game/lion/Doors.h"

#include "platform/anim/AnimationStateMachine.h"

void Doors::OnTriggerEnter(engine::Entity& other) {
  if (other.tag() != "Player") return;
  if (auto* anim = GetComponent<engine::AnimationStateMachine>()) anim->Play("Door_open");
  SetEnabled(false);  // a door opens once
}
