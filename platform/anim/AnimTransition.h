// AnimTransition: a move from one state (or from any state) to another when all of its
// conditions hold and, if it has an exit time, once the source state has played that
// far. The triggers it tests are consumed when it fires. Built fluently:
//   machine.AddTransition("Idle", "Jump").WhenTrigger("Jump").Fade(0.1f);
//   machine.AddTransition("Attack", "Idle").AtExitTime(0.95f);
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AnimCondition {
  enum class Mode { BoolEquals, Greater, Less, Trigger };
  std::string parameter;
  Mode mode = Mode::Trigger;
  float threshold = 0.0f;
  bool boolValue = true;
  int index = -1;  // resolved parameter slot
};

class AnimTransition {
 public:
  AnimTransition& WhenBool(std::string parameter, bool value);
  AnimTransition& WhenGreater(std::string parameter, float threshold);
  AnimTransition& WhenLess(std::string parameter, float threshold);
  AnimTransition& WhenTrigger(std::string parameter);
  // Waits until the source state's normalised time reaches `normalizedTime` (1 = the
  // end of the first cycle; for a looping state a value below 1 also holds late in
  // every later cycle). Without conditions the transition then fires by itself.
  AnimTransition& AtExitTime(float normalizedTime);
  // Cross-fade length in seconds.
  AnimTransition& Fade(float seconds);
  // Any-state transitions only: may restart the state that is already playing.
  AnimTransition& CanTransitionToSelf(bool can);

  const std::vector<AnimCondition>& conditions() const { return conditions_; }
  bool hasExitTime() const { return hasExitTime_; }
  float exitTime() const { return exitTime_; }
  float fade() const { return fade_; }
  bool canTransitionToSelf() const { return toSelf_; }
  int from() const { return from_; }
  int to() const { return to_; }

 private:
  AnimTransition& When(std::string parameter, AnimCondition::Mode mode, float threshold, bool value);
  friend class AnimationStateMachine;
  int from_ = -1;  // -1: any state
  int to_ = -1;
  std::vector<AnimCondition> conditions_;
  bool hasExitTime_ = false;
  float exitTime_ = 1.0f;
  float fade_ = 0.15f;
  bool toSelf_ = false;
};

}  // namespace engine
