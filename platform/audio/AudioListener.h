// AudioListener: the ears of the scene, usually on the main camera. Positional
// sources are heard relative to the most recently enabled listener that is still
// active; with none, they are heard as if they were not positional.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  // The listener in use, or null.
  static AudioListener* current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
