// ShadowMap: the sun's depth map over a square of ground near the camera. The box is
// snapped to whole texels so shadows do not crawl as the camera moves.
#pragma once

#include "platform/core/Math.h"

namespace engine {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Init(int size);
  // `lightTravel` is the direction the sunlight travels.
  void Fit(const Vec3& focus, float radius, const Vec3& lightTravel);
  // Binds the depth target and clears it.
  void Begin() const;

  const Mat4& viewProj() const { return viewProj_; }
  unsigned texture() const { return texture_; }
  float texel() const { return 1.0f / static_cast<float>(size_); }
  // Whether a sphere falls inside the box (and so may cast into the view).
  bool Covers(const Vec3& centre, float radius) const;

 private:
  unsigned fbo_ = 0;
  unsigned texture_ = 0;
  int size_ = 0;
  Mat4 viewProj_{1.0f};
  Vec3 right_{1, 0, 0}, up_{0, 1, 0};
  Vec2 centre_{0.0f};
  Vec2 half_{1.0f};  // half the box's width and height in the light's view
};

}  // namespace engine
