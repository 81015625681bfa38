/*
 * Fills in a transition through chained calls that return the same object, with the condition
 * builders all passing through When. The state machine copies these settings into its own table
 * before playback, so a chain should be finished before the next step.
 */
#include "platform/anim/AnimTransition.h"

#include <algorithm>

namespace engine {

// Stores the parameter by name only; index stays -1 until the machine resolves it. Repeated calls
// add conditions, and all must hold.
AnimTransition& AnimTransition::When(std::string parameter, AnimCondition::Mode mode, float threshold,
                                     bool value) {
  AnimCondition c;
  c.parameter = std::move(parameter);
  c.mode = mode;
  c.threshold = threshold;
  c.boolValue = value;
  conditions_.push_back(std::move(c));
  return *this;
}

AnimTransition& AnimTransition::WhenBool(std::string parameter, bool value) {
  return When(std::move(parameter), AnimCondition::Mode::BoolEquals, 0.0f, value);
}

AnimTransition& AnimTransition::WhenGreater(std::string parameter, float threshold) {
  return When(std::move(parameter), AnimCondition::Mode::Greater, threshold, true);
}

AnimTransition& AnimTransition::WhenLess(std::string parameter, float threshold) {
  return When(std::move(parameter), AnimCondition::Mode::Less, threshold, true);
}

AnimTransition& AnimTransition::WhenTrigger(std::string parameter) {
  return When(std::move(parameter), AnimCondition::Mode::Trigger, 0.0f, true);
}

AnimTransition& AnimTransition::AtExitTime(float normalizedTime) {
  hasExitTime_ = true;
  exitTime_ = std::max(0.0f, normalizedTime);
  return *this;
}

AnimTransition& AnimTransition::Fade(float seconds) {
  // A negative length becomes 0, which the machine treats as an immediate cut.
  fade_ = std::max(0.0f, seconds);
  return *this;
}

AnimTransition& AnimTransition::CanTransitionToSelf(bool can) {
  toSelf_ = can;
  return *this;
}

}  // namespace engine
