// The button bridge: presses and releases become bools of the machine on its entity.
#include "game/lion/LionController.h"
#include "tests/game/LionFixture.h"

namespace {

// Calls the button handlers directly and reads back the bools of the state machine that shares the
// entity with the controller. SetUp declares the seven parameters, spelled as the controller uses
// them, before adding the controller and running a step. A table checks press and release for each
// button alone; the remaining tests cover how forward, backward and run affect one another.
struct Bridge : LionFixture {
  LionController* c = nullptr;
  engine::AnimationStateMachine* m = nullptr;
  void SetUp() override {
    LionFixture::SetUp();
    Load([&](engine::Scene& s) {
      engine::Entity& e = s.CreateEntity("ButtonLion");
      m = &e.AddComponent<engine::AnimationStateMachine>();
      for (const char* b : {"Forward", "BackWard", "Jump", "Right", "Left", "Run", "ClawAttack"})
        m->DeclareBool(b);
      c = &e.AddComponent<LionController>();
    });
    Steps(1);
  }
};

// Member function pointers let one test body serve every button; the name says which bool the pair
// must drive.
struct PressCase {
  void (LionController::*press)();
  void (LionController::*release)();
  const char* parameter;
};

// Bridge is already a gtest fixture, so the parameter comes in through the interface class instead
// of a second Test base.
class BridgeButtons : public Bridge, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BridgeButtons, PressSetsAndReleaseClearsItsOwnBool) {
  const PressCase& p = GetParam();
  (c->*p.press)();
  EXPECT_TRUE(m->GetBool(p.parameter));
  // The value must last across frames until the release, unlike a trigger that is used up.
  Steps(10);  // held
  EXPECT_TRUE(m->GetBool(p.parameter));
  (c->*p.release)();
  EXPECT_FALSE(m->GetBool(p.parameter));
  (c->*p.release)();  // a release with no press changes nothing
  EXPECT_FALSE(m->GetBool(p.parameter));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BridgeButtons,
    ::testing::Values(PressCase{&LionController::MoveForward, &LionController::MoveForwardToidal, "Forward"},
                      PressCase{&LionController::Backward, &LionController::BackwardToIdel, "BackWard"},
                      PressCase{&LionController::Jump, &LionController::JumpExit, "Jump"},
                      PressCase{&LionController::RightMove, &LionController::RighExit, "Right"},
                      PressCase{&LionController::LeftMove, &LionController::LeftExit, "Left"},
                      PressCase{&LionController::Run, &LionController::RunExit, "Run"},
                      PressCase{&LionController::ClawAttack, &LionController::ClawAttackExit, "ClawAttack"}));

// The two directions are not symmetric: forward leaves BackWard alone, while backward switches
// Forward off.
TEST_F(Bridge, ForwardWhileBackwardIsHeldLeavesBothOn) {
  c->Backward();
  c->MoveForward();
  EXPECT_TRUE(m->GetBool("Forward"));
  EXPECT_TRUE(m->GetBool("BackWard"));
}

TEST_F(Bridge, BackwardClearsForward) {
  c->MoveForward();
  c->Backward();
  EXPECT_FALSE(m->GetBool("Forward"));
  EXPECT_TRUE(m->GetBool("BackWard"));
  // The late release of a button that backward has already overridden must not disturb BackWard.
  c->MoveForwardToidal();
  EXPECT_FALSE(m->GetBool("Forward"));
  EXPECT_TRUE(m->GetBool("BackWard"));
}

// Running is a separate bool; the forward button has to supply the direction.
TEST_F(Bridge, RunDoesNotSetForward) {
  c->Run();
  EXPECT_TRUE(m->GetBool("Run"));
  EXPECT_FALSE(m->GetBool("Forward"));
}

}  // namespace
