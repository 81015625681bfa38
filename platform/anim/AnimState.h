// AnimState: a named state of a machine: the motion it plays, its playback speed and
// the events raised at normalised times of each cycle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Motion.h"

namespace engine {

struct AnimEvent {
  float normalizedTime = 0.0f;
  std::function<void()> callback;
};

struct AnimState {
  std::string name;
  std::shared_ptr<const Motion> motion;  // may be empty: holds the rest pose
  float speed = 1.0f;
  std::vector<AnimEvent> events;
};

}  // namespace engine
