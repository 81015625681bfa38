// CameraBrain: sits on the main camera and places it where the live virtual camera of
// highest priority is, blending over `blendTime` seconds when that changes. With no
// live virtual camera the brain leaves the camera alone, so game code (an orbit or
// showcase component) can drive it directly. Runs after every LateUpdate.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  float blendTime = 0.5f;

  // Runs the rigs, then places the camera. Called once per frame by the camera
  // service; exposed for tests.
  void UpdateBrain(float dt);

  VirtualCamera* activeCamera() const { return active_.Get(); }
  bool blending() const { return blendElapsed_ < blendDuration_; }
  // 0 at the start of a blend, 1 when it is over.
  float blendProgress() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;

 private:
  Ref<VirtualCamera> active_;
  Vec3 fromPosition_{0.0f};
  Quat fromRotation_{1, 0, 0, 0};
  float fromFov_ = 55.0f;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  bool hadCamera_ = false;
  int index_ = -1;
};

}  // namespace engine
