// CameraBrainService: runs the camera brains of a scene once per frame, after every
// component's LateUpdate, so the view is placed after everything it follows has moved.
#pragma once

#include <vector>

#include "platform/core/SceneService.h"

namespace engine {

class CameraBrain;

class CameraBrainService : public SceneService {
 public:
  using SceneService::SceneService;
  void LateUpdate(float dt) override;
  int Order() const override { return 1000; }  // after physics, navigation, animation
};

}  // namespace engine
