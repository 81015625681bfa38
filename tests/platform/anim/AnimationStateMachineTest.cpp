/*
 * Drives animation state machines through their parameters, states, transitions and clip events,
 * and checks the resulting state, state time, pose and log lines. A setup lambda declares
 * parameters before states and transitions, and the test then sets parameters and steps the clock
 * with Frames or Seconds. Setting a parameter changes no state by itself: a transition is taken in
 * a later frame, while Play and SetEnabled act at once. The first state added is the one a machine
 * starts in, which the tests rely on without setting it. Warnings are compared as whole lines in
 * the in-memory log, so their wording is part of what is checked.
 */
#include <string>
#include <vector>

#include "AnimFixture.h"

using engine::AnimationStateMachine;
using engine::Log;

namespace {

// Every parameter operation, applied to a name; each must warn on a misuse.
struct Misuse {
  // Doubles as the text expected in brackets at the end of the warning, so it must match the
  // operation's name exactly.
  const char* what;
  std::function<void(AnimationStateMachine&, const std::string&)> op;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. GetTrigger and ReadParameter are not in it; ReadParameter is expected to stay
// silent on an unknown name.
const std::vector<Misuse>& Ops() {
  static const std::vector<Misuse> ops = {
      {"SetFloat", [](AnimationStateMachine& m, const std::string& n) { m.SetFloat(n, 1.0f); }},
      {"SetBool", [](AnimationStateMachine& m, const std::string& n) { m.SetBool(n, true); }},
      {"SetTrigger", [](AnimationStateMachine& m, const std::string& n) { m.SetTrigger(n); }},
      {"ResetTrigger", [](AnimationStateMachine& m, const std::string& n) { m.ResetTrigger(n); }},
      {"GetFloat", [](AnimationStateMachine& m, const std::string& n) { (void)m.GetFloat(n); }},
      {"GetBool", [](AnimationStateMachine& m, const std::string& n) { (void)m.GetBool(n); }},
      {"triggerCount", [](AnimationStateMachine& m, const std::string& n) { (void)m.triggerCount(n); }},
  };
  return ops;
}

}  // namespace

using StateMachineTest = AnimFixture;

TEST_F(StateMachineTest, UndeclaredNameWarnsOnceNamingMachineAndParameter) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) { m.DeclareFloat("vertical"); });
  for (const auto& op : Ops()) {
    SCOPED_TRACE(op.what);
    Log::ClearMemory();
    // A fresh name for each round, such as "missing_SetFloat", is needed because the machine
    // remembers what it has warned about. With one shared name, rounds after the first would log
    // nothing.
    const std::string name = std::string("missing_") + op.what;
    op.op(m, name);
    op.op(m, name);
    // The name has already been used twice, and this loop uses it seven more times. Nine calls
    // must still give a single line, so the warning is remembered by name and not by name and
    // operation.
    for (const auto& other : Ops()) other.op(m, name);
    const std::string line =
        "AnimationStateMachine on \"Lion\": no parameter \"" + name + "\" (" + op.what + ")";
    // The surviving line must name the operation that met the unknown name first, not a later one
    // from the loop.
    EXPECT_EQ(Log::CountOf(line), 1u) << line;
    // Counts lines in any wording that mention the name, which catches a second warning phrased
    // differently from the expected line. The quotes keep a name from matching inside a longer
    // one.
    size_t mentions = 0;
    for (const auto& l : Log::Lines()) mentions += l.find("\"" + name + "\"") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
  }
  // A declared name is silent.
  Log::ClearMemory();
  m.SetFloat("vertical", 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("vertical"), 0.5f);
  EXPECT_TRUE(Log::Lines().empty());
}

// Each misuse targets a declared name of another kind. The values are read back with the getter
// that fits the declared kind, so the checks themselves are no misuse.
TEST_F(StateMachineTest, WrongKindWarnsOnceAndChangesNothing) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareTrigger("Jump");
    m.DeclareBool("Death");
    m.DeclareFloat("vertical");
  });
  m.SetBool("Jump", true);
  // The repeat must add no line; the count of one below covers both calls.
  m.SetBool("Jump", true);
  m.SetTrigger("Death");
  m.SetBool("vertical", true);
  EXPECT_EQ(Log::CountOf(
                "AnimationStateMachine on \"Lion\": parameter \"Jump\" is a trigger, not a bool (SetBool)"),
            1u);
  EXPECT_EQ(
      Log::CountOf(
          "AnimationStateMachine on \"Lion\": parameter \"Death\" is a bool, not a trigger (SetTrigger)"),
      1u);
  EXPECT_EQ(Log::CountOf(
                "AnimationStateMachine on \"Lion\": parameter \"vertical\" is a float, not a bool (SetBool)"),
            1u);
  EXPECT_FALSE(m.GetTrigger("Jump"));
  // A refused SetBool must not pass for a set of the trigger either, so the count stays at its
  // starting 0.
  EXPECT_EQ(m.triggerCount("Jump"), 0);
  EXPECT_FALSE(m.GetBool("Death"));
  EXPECT_FLOAT_EQ(m.GetFloat("vertical"), 0.0f);
}

TEST_F(StateMachineTest, WarningsAreKeptPerMachine) {
  // Filled in by the lambda while the scene loads. Two machines in one scene are needed here, so
  // the one-machine helper does not fit.
  AnimationStateMachine* a = nullptr;
  AnimationStateMachine* b = nullptr;
  Load([&](engine::Scene& s) {
    a = &s.CreateEntity("Lion").AddComponent<AnimationStateMachine>();
    b = &s.CreateEntity("Wings").AddComponent<AnimationStateMachine>();
  });
  a->SetBool("fly", true);
  b->SetBool("fly", true);
  // Comes after the other machine has warned about the same name, so the count of one for "Lion"
  // shows that its memory was neither shared nor reset.
  a->SetBool("fly", true);
  EXPECT_EQ(Log::CountOf("AnimationStateMachine on \"Lion\": no parameter \"fly\" (SetBool)"), 1u);
  EXPECT_EQ(Log::CountOf("AnimationStateMachine on \"Wings\": no parameter \"fly\" (SetBool)"), 1u);
}

TEST_F(StateMachineTest, ReadParameterGivesFloatsBoolsAndTriggerCounts) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareFloat("vertical");
    m.DeclareBool("FlyEnd");
    m.DeclareTrigger("Fly");
    m.AddState("Idle", Clip("Idle", 1.0f, true));
  });
  m.SetFloat("vertical", 0.95f);
  m.SetBool("FlyEnd", true);
  m.SetTrigger("Fly");
  m.SetTrigger("Fly");
  // Starts at a value none of the reads should give, so a first read that returns true without
  // writing is noticed.
  double v = -1;
  ASSERT_TRUE(m.ReadParameter("vertical", v));
  // The float 0.95f widens to a double slightly below 0.95, so an exact comparison would fail.
  EXPECT_NEAR(v, 0.95, 1e-6);
  ASSERT_TRUE(m.ReadParameter("FlyEnd", v));
  EXPECT_EQ(v, 1.0);
  ASSERT_TRUE(m.ReadParameter("Fly", v));
  // Both sets happen with no frame between them, yet both are counted: the number is how often the
  // trigger was set, not whether it is pending.
  EXPECT_EQ(v, 2.0);
  EXPECT_FALSE(m.ReadParameter("nothing", v));
  EXPECT_TRUE(Log::Lines().empty()) << "reading for scripts never warns";

  engine::FieldList fields;
  m.Fields(fields);
  ASSERT_NE(fields.Find("Fly"), nullptr);
  // The field list shows the trigger as its count, as ReadParameter does, but keeps the bool as
  // "true" where ReadParameter gives 1.0.
  EXPECT_EQ(engine::FieldList::Format(*fields.Find("Fly")), "2");
  ASSERT_NE(fields.Find("FlyEnd"), nullptr);
  EXPECT_EQ(engine::FieldList::Format(*fields.Find("FlyEnd")), "true");
}

TEST_F(StateMachineTest, TriggerIsConsumedByTheTransitionItFires) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareTrigger("Jump");
    m.DeclareTrigger("Eat");
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    m.AddState("Jump", Clip("Jump", 0.5f, false));
    m.AddTransition("Idle", "Jump").WhenTrigger("Jump");
    m.AddTransition("Jump", "Idle").AtExitTime(1.0f);
  });
  // Lets the machine run without a trigger first, which shows that the transition does not fire by
  // itself.
  Frames(2);
  EXPECT_EQ(m.currentState(), "Idle");
  m.SetTrigger("Jump");
  m.SetTrigger("Eat");  // no transition tests it: it stays set
  EXPECT_TRUE(m.GetTrigger("Jump"));
  Frames(1);
  EXPECT_EQ(m.currentState(), "Jump");
  EXPECT_FALSE(m.GetTrigger("Jump"));
  EXPECT_TRUE(m.GetTrigger("Eat"));
  // Consuming the trigger clears only the pending flag; the count of sets remains.
  EXPECT_EQ(m.triggerCount("Jump"), 1);
  // The one-shot clip plays out and returns; the consumed trigger does not jump again.
  Seconds(0.6);
  EXPECT_EQ(m.currentState(), "Idle");
  Frames(5);
  EXPECT_EQ(m.currentState(), "Idle");
  // ResetTrigger withdraws a pending trigger.
  m.SetTrigger("Jump");
  m.ResetTrigger("Jump");
  Frames(2);
  EXPECT_EQ(m.currentState(), "Idle");
  // One set before the jump and one withdrawn set make 2: ResetTrigger clears the pending flag but
  // does not take the set back from the count.
  EXPECT_EQ(m.triggerCount("Jump"), 2);
}

TEST_F(StateMachineTest, ConditionsOnBoolsAndFloats) {
  auto& m = Machine("Deer", [](AnimationStateMachine& m) {
    m.DeclareBool("Walk");
    m.DeclareFloat("speed");
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    m.AddState("Walk", Clip("Walk", 1.0f, true));
    m.AddState("Run", Clip("Run", 1.0f, true));
    // Chained conditions are joined by "and". With Walk true and speed 0.9 the second one fails
    // and the machine stays in Idle; at 0.2 both hold.
    m.AddTransition("Idle", "Walk").WhenBool("Walk", true).WhenLess("speed", 0.5f);
    m.AddTransition("Walk", "Run").WhenGreater("speed", 0.5f);
    m.AddTransition("Walk", "Idle").WhenBool("Walk", false);
    m.AddTransition("Run", "Idle").WhenBool("Walk", false);
  });
  m.SetFloat("speed", 0.9f);
  m.SetBool("Walk", true);
  Frames(2);
  EXPECT_EQ(m.currentState(), "Idle") << "both conditions must hold";
  m.SetFloat("speed", 0.2f);
  Frames(1);
  EXPECT_EQ(m.currentState(), "Walk");
  // Only the Walk to Run condition holds now, since Walk is still true and 0.8 is above 0.5.
  m.SetFloat("speed", 0.8f);
  Frames(1);
  EXPECT_EQ(m.currentState(), "Run");
  m.SetBool("Walk", false);
  Frames(1);
  EXPECT_EQ(m.currentState(), "Idle");
}

TEST_F(StateMachineTest, AnyStateTransitionWinsAndDoesNotRestartItself) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareBool("Death");
    m.DeclareTrigger("Jump");
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    m.AddState("Jump", Clip("Jump", 1.0f, false));
    m.AddState("Die", Clip("Die", 1.0f, false));
    m.AddTransition("Idle", "Jump").WhenTrigger("Jump");
    // Jump has no outgoing transition of its own, so only this one can lead from it to Die.
    m.AddAnyStateTransition("Die").WhenBool("Death", true);
  });
  Frames(1);
  m.SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(m.currentState(), "Jump");
  m.SetBool("Death", true);
  Frames(1);
  EXPECT_EQ(m.currentState(), "Die");
  // Death stays true all this time. If the transition could fire into its own state, each frame
  // would restart Die and its time would stay near zero instead of passing 0.45.
  Seconds(0.5);
  EXPECT_EQ(m.currentState(), "Die");
  EXPECT_GT(m.stateTime(), 0.45f) << "the any-state transition must not restart the state it leads to";
}

TEST_F(StateMachineTest, TransitionsAreTriedInTheOrderAddedAndMayBeAddedLater) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareBool("Go");
    m.DeclareTrigger("Again");
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    m.AddState("A", Clip("A", 1.0f, true));
    m.AddState("B", Clip("B", 1.0f, true));
    m.AddTransition("Idle", "A").WhenBool("Go", true);
    m.AddTransition("Idle", "B").WhenBool("Go", true);
    m.AddTransition("A", "Idle");  // neither conditions nor exit time: never fires
    m.AddAnyStateTransition("A").WhenTrigger("Again").CanTransitionToSelf(true);
  });
  Frames(1);
  m.SetBool("Go", true);
  Frames(1);
  EXPECT_EQ(m.currentState(), "A") << "of two that hold, the first added";
  // Go is still true and the bare transition back to Idle has neither condition nor exit time. A
  // state time above 0.45 shows that A was not left and entered again in between.
  Seconds(0.5);
  EXPECT_EQ(m.currentState(), "A");
  EXPECT_GT(m.stateTime(), 0.45f);
  m.SetTrigger("Again");
  Frames(1);
  EXPECT_EQ(m.currentState(), "A");
  // The state name cannot tell a restart from no transition at all, so the time does: it was above
  // 0.45 before the trigger.
  EXPECT_LT(m.stateTime(), 0.05f) << "allowed to restart itself";
  EXPECT_FALSE(m.GetTrigger("Again"));
  // A transition added while the machine runs takes part from the next frame.
  m.DeclareBool("Leave");
  m.AddTransition("A", "B").WhenBool("Leave", true);
  m.SetBool("Leave", true);
  Frames(1);
  EXPECT_EQ(m.currentState(), "B");
}

TEST_F(StateMachineTest, PlayJumpsToANamedState) {
  auto& m = Machine("Door", [](AnimationStateMachine& m) {
    m.AddState("Door_closed", Clip("closed", 1.0f, true));
    m.AddState("Door_open", Clip("open", 2.0f, false));
  });
  Frames(3);
  EXPECT_EQ(m.currentState(), "Door_closed");
  // Play switches within the call. State and time are checked before another frame runs, so the
  // time is exactly 0.
  EXPECT_TRUE(m.Play("Door_open"));
  EXPECT_EQ(m.currentState(), "Door_open");
  EXPECT_FLOAT_EQ(m.stateTime(), 0.0f);
  Seconds(1.0);
  EXPECT_EQ(m.currentState(), "Door_open");
  EXPECT_NEAR(m.stateTime(), 1.0f, 0.02f);
  // One second into the two-second clip is half of it.
  EXPECT_NEAR(m.normalizedTime(), 0.5f, 0.01f);

  // An unknown name returns false, leaves the running state alone and logs a line.
  EXPECT_FALSE(m.Play("Door_ajar"));
  EXPECT_EQ(m.currentState(), "Door_open");
  EXPECT_TRUE(Log::Contains("AnimationStateMachine on \"Door\": no state \"Door_ajar\" to play"));
}

TEST_F(StateMachineTest, ExitTimeWaitsForTheClip) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareTrigger("ClawAttack");
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    m.AddState("Claw", Clip("Claw", 1.0f, false));
    m.AddTransition("Idle", "Claw").WhenTrigger("ClawAttack");
    m.AddTransition("Claw", "Idle").AtExitTime(0.9f);
  });
  Frames(1);
  m.SetTrigger("ClawAttack");
  Frames(1);
  ASSERT_EQ(m.currentState(), "Claw");
  // The exit time is a fraction of the clip: 0.9 of one second. After 0.8 s the state must hold,
  // and after 0.95 s it must have been left.
  Seconds(0.8);
  EXPECT_EQ(m.currentState(), "Claw");
  Seconds(0.15);
  EXPECT_EQ(m.currentState(), "Idle");
}

TEST_F(StateMachineTest, SwitchingOffFreezesAndSwitchingOnRestartsTheDefaultState) {
  auto& m = Machine("Camera", [](AnimationStateMachine& m) {
    m.DeclareBool("go");
    m.AddState("Start", Clip("Start", 1.0f, true));
    m.AddState("Move", Clip("Move", 1.0f, true));
    m.AddTransition("Start", "Move").WhenBool("go", true);
  });
  m.SetBool("go", true);
  Frames(2);
  ASSERT_EQ(m.currentState(), "Move");
  // Switching off keeps the state time readable, and ten frames must not move it.
  m.SetEnabled(false);
  const float frozen = m.stateTime();
  Frames(10);
  EXPECT_FLOAT_EQ(m.stateTime(), frozen);
  m.SetBool("go", false);  // parameters can be set while off
  m.SetEnabled(true);
  // No frame has run since switching on, so SetEnabled itself puts the machine back in its first
  // state. Parameters are not reset with it: go keeps the value set while off.
  EXPECT_EQ(m.currentState(), "Start");
  EXPECT_FALSE(m.GetBool("go"));

  // With this flag the same off and on must leave Move running, although Start is the default
  // state.
  m.keepStateOnDisable = true;
  m.SetBool("go", true);
  Frames(1);
  ASSERT_EQ(m.currentState(), "Move");
  m.SetEnabled(false);
  m.SetEnabled(true);
  EXPECT_EQ(m.currentState(), "Move");
}

TEST_F(StateMachineTest, ClipEventFiresAtItsTimeEachCycle) {
  int steps = 0;
  // Holds the clip position seen inside the callback, to check when it ran and not only how often.
  std::vector<float> at;
  auto& m = Machine("Lion", [&](AnimationStateMachine& m) {
    m.AddState("Walk", Clip("Walk", 1.0f, true));
    m.AddState("Once", Clip("Once", 1.0f, false));
    EXPECT_TRUE(m.AddEvent("Walk", 0.5f, [&] {
      ++steps;
      at.push_back(m.normalizedTime());
    }));
    // An event for a state that does not exist is refused with false.
    EXPECT_FALSE(m.AddEvent("Nowhere", 0.5f, [] {}));
  });
  // The checks fall around the event at 0.5: none by 0.45 s, one by 0.55 s, and the second by 1.55
  // s, after the loop has wrapped.
  Seconds(0.45);
  EXPECT_EQ(steps, 0);
  Seconds(0.1);
  EXPECT_EQ(steps, 1);
  ASSERT_EQ(at.size(), 1u);
  // The event is raised during a frame's step, so it may see the clip up to one frame past 0.5;
  // the tolerance is a sixtieth of a second plus rounding.
  EXPECT_NEAR(at[0], 0.5f, 1.0f / 60.0f + 1e-4f);
  Seconds(1.0);
  EXPECT_EQ(steps, 2);
  // Events belong to their state: another state's playback raises none.
  m.Play("Once");
  Seconds(2.0);
  EXPECT_EQ(steps, 2);
}

TEST_F(StateMachineTest, OneShotEventFiresOnceAndAtZeroOnEntry) {
  int hits = 0, starts = 0;
  auto& m = Machine("Lion", [&](AnimationStateMachine& m) {
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    m.AddState("Strike", Clip("Strike", 0.5f, false));
    // The time is a fraction of the clip: 0.6 of half a second is 0.3 s after entry.
    m.AddEvent("Strike", 0.6f, [&] { ++hits; });
    m.AddEvent("Strike", 0.0f, [&] { ++starts; });
  });
  Frames(1);
  m.Play("Strike");
  // Four times the clip's length. A one-shot clip holds its end, so neither event may come round
  // again.
  Seconds(2.0);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(starts, 1);
}

TEST_F(StateMachineTest, CrossFadeBlendsPoses) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.DeclareTrigger("go");
    // The clips hold bone 0 at heights 0 and 1, so the blended height equals the share of B and
    // can be checked directly.
    m.AddState("A", engine::AnimationClip::Make("A", 1.0f, true, [](float, engine::Pose& p) {
                 p.Offset(0, {0, 0, 0});
               }));
    m.AddState("B", engine::AnimationClip::Make("B", 1.0f, true, [](float, engine::Pose& p) {
                 p.Offset(0, {0, 1, 0});
               }));
    m.AddTransition("A", "B").WhenTrigger("go").Fade(0.2f);
  });
  Frames(1);
  m.SetTrigger("go");
  Frames(1);
  EXPECT_TRUE(m.inTransition());
  Seconds(0.1);
  // About half of the 0.2 s fade has passed. The wide bounds leave room for the frame already run
  // and for the shape of the fade.
  EXPECT_GT(m.pose()[0].offset.y, 0.3f);
  EXPECT_LT(m.pose()[0].offset.y, 0.7f);
  Seconds(0.2);
  EXPECT_FALSE(m.inTransition());
  // After 0.3 s the fade is over and nothing of A may remain in the pose.
  EXPECT_FLOAT_EQ(m.pose()[0].offset.y, 1.0f);
}

TEST_F(StateMachineTest, UnknownStatesInTransitionsAreReportedNotFatal) {
  auto& m = Machine("Lion", [](AnimationStateMachine& m) {
    m.AddState("Idle", Clip("Idle", 1.0f, true));
    // The call must still return something that can be chained, although the target state does not
    // exist.
    m.AddTransition("Idle", "Flying").WhenTrigger("x");
  });
  // Checked before any frame runs: the report comes while the machine is set up, not when the
  // transition would be tried.
  EXPECT_TRUE(Log::Contains(
      "AnimationStateMachine on \"Lion\": no state \"Flying\" for the transition Idle -> Flying"));
  Frames(3);
  EXPECT_EQ(m.currentState(), "Idle");
}
