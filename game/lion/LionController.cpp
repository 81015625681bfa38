/*
 * Maps each button event to one bool on the state machine: a press sets it, and it then holds
 * until the matching release handler clears it. Without a state machine on the entity, the calls
 * do nothing.
 */
#include "game/lion/LionController.h"

#include "platform/anim/AnimationStateMachine.h"

void LionController::Set(std::string_view parameter, bool value) {
  if (auto* anim = GetComponent<engine::AnimationStateMachine>()) anim->SetBool(parameter, value);
}

void LionController::MoveForward() { Set("Forward", true); }
void LionController::MoveForwardToidal() { Set("Forward", false); }
void LionController::Backward() {
  // Pressing backward is the one press that clears another button's bool.
  Set("Forward", false);
  // Releasing backward does not bring "Forward" back; that takes a new MoveForward call.
  Set("BackWard", true);
}
void LionController::BackwardToIdel() { Set("BackWard", false); }
void LionController::Jump() { Set("Jump", true); }
void LionController::JumpExit() { Set("Jump", false); }
void LionController::RightMove() { Set("Right", true); }
void LionController::RighExit() { Set("Right", false); }
void LionController::LeftMove() { Set("Left", true); }
void LionController::LeftExit() { Set("Left", false); }
void LionController::Run() { Set("Run", true); }
void LionController::RunExit() { Set("Run", false); }
void LionController::ClawAttack() { Set("ClawAttack", true); }
void LionController::ClawAttackExit() { Set("ClawAttack", false); }
