// TaskCaptions: writes each task's short text on its task button, so the player sees
// what to do without tapping it: the level's objective on the first, the way home on
// the second.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class TaskCaptions : public engine::Component {
 public:
  engine::Ref<engine::Text> Task1Caption;
  engine::Ref<engine::Text> Task2Caption;

  void Start() override;
  void Update() override;

 private:
  // The objective last written, so the caption is set once per change, not per frame.
  std::string shown_;
};
