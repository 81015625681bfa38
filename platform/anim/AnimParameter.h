// AnimParameter: one declared parameter of a state machine. A trigger is a bool that
// stays set until a transition that tests it fires (which consumes it); `count` says
// how many times it was fired, for scripts and tests.
#pragma once

#include <string>

namespace engine {

enum class AnimParameterKind { Float, Bool, Trigger };

const char* AnimParameterKindName(AnimParameterKind kind);

struct AnimParameter {
  std::string name;
  AnimParameterKind kind = AnimParameterKind::Float;
  float floatValue = 0.0f;
  bool boolValue = false;  // bools; for triggers: set and not yet consumed
  int count = 0;           // triggers: times fired
};

}  // namespace engine
