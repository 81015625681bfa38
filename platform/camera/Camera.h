// Camera: an entity the world is seen through. Several may exist; the live one with
// the highest depth is the one drawn (a showcase camera switched on over the main
// camera takes over the view until it is switched off). The main camera is the one
// tagged "MainCamera", or else the first live camera.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  Camera() = default;
  explicit Camera(float fieldOfView, int depth = 0) : fieldOfView_(fieldOfView), depth_(depth) {}

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  void SetClipPlanes(float nearClip, float farClip) {
    near_ = nearClip;
    far_ = farClip;
  }
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // The view (world to camera) and projection matrices for a viewport aspect ratio.
  // The camera looks along its entity's +Z (forward), as every entity does.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;

  // The main camera (tagged "MainCamera", else the first live camera); null if none.
  static Camera* main();
  // The live camera with the highest depth (ties: the most recently enabled); null if none.
  static Camera* current();
  static const std::vector<Camera*>& all();

  // Width over height of the screen the current camera is drawn to, kept by the
  // renderer (with --no-render, the app's stand-in screen); 0 until one is set.
  static float screenAspect();
  static void SetScreenAspect(float aspect);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;

 private:
  float fieldOfView_ = 55.0f;
  float near_ = 0.1f;
  float far_ = 600.0f;
  int depth_ = 0;
  int index_ = -1;
  uint64_t enabledAt_ = 0;
};

}  // namespace engine
