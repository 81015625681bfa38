#include "platform/anim/AnimTransition.h"

#include <algorithm>

namespace engine {

AnimTransition& AnimTransition::WhenBool(std::string parameter, bool value) {
  AnimCondition c;
  c.parameter = std::move(parameter);
  c.mode = AnimCondition::Mode::BoolEquals;
  c.boolValue = value;
  conditions_.push_back(std::move(c));
  return *this;
}

AnimTransition& AnimTransition::WhenGreater(std::string parameter, float threshold) {
  AnimCondition c;
  c.parameter = std::move(parameter);
  c.mode = AnimCondition::Mode::Greater;
  c.threshold = threshold;
  conditions_.push_back(std::move(c));
  return *this;
}

AnimTransition& AnimTransition::WhenLess(std::string parameter, float threshold) {
  AnimCondition c;
  c.parameter = std::move(parameter);
  c.mode = AnimCondition::Mode::Less;
  c.threshold = threshold;
  conditions_.push_back(std::move(c));
  return *this;
}

AnimTransition& AnimTransition::WhenTrigger(std::string parameter) {
  AnimCondition c;
  c.parameter = std::move(parameter);
  c.mode = AnimCondition::Mode::Trigger;
  conditions_.push_back(std::move(c));
  return *this;
}

AnimTransition& AnimTransition::AtExitTime(float normalizedTime) {
  hasExitTime_ = true;
  exitTime_ = std::max(0.0f, normalizedTime);
  return *this;
}

AnimTransition& AnimTransition::Fade(float seconds) {
  fade_ = std::max(0.0f, seconds);
  return *this;
}

AnimTransition& AnimTransition::CanTransitionToSelf(bool can) {
  toSelf_ = can;
  return *this;
}

}  // namespace engine
