// LionController: turns presses and releases of on-screen buttons into bool parameters
// of the state machine on its own entity. It keeps no state: the bools are the state.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

class LionController : public engine::Component {
 public:
  void MoveForward();
  void MoveForwardToidal();
  void Backward();
  void BackwardToIdel();
  void Jump();
  void JumpExit();
  void RightMove();
  void RighExit();
  void LeftMove();
  void LeftExit();
  void Run();
  void RunExit();
  void ClawAttack();
  void ClawAttackExit();

 private:
  // Looked up at each call: the machine may be added or swapped after this component.
  void Set(std::string_view parameter, bool value);
};
