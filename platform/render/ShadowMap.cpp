#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Init(int size) {
  size_ = size;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits resolve the shadow box's depth to millimetres, far finer than the bias: half
  // the memory and half the depth traffic of 24 (stored in 32) on a software rasteriser.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Log::Error("Renderer: the shadow map frame buffer is incomplete; shadows are off");
  return ok;
}

void ShadowMap::Fit(const Vec3& focus, float radius, const Vec3& lightTravel) {
  const Vec3 fwd = glm::normalize(lightTravel);
  const Vec3 worldUp = std::abs(fwd.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  right_ = glm::normalize(glm::cross(worldUp, fwd));
  up_ = glm::cross(fwd, right_);
  // The box covers a square of ground: seen from a sun at elevation e, ground along the
  // sun's way is foreshortened by sin(e), so the light's view is that much shorter there
  // (a square there would reach twice as far on the ground, where fog hides shadows,
  // and its casters and shadowed pixels would cost as much again).
  const float squash = std::clamp(std::abs(fwd.y), 0.3f, 1.0f);
  half_ = Vec2(radius, radius * squash);
  // Snap the centre to the texel grid of the light's view.
  const Vec2 texelWorld = 2.0f * half_ / static_cast<float>(size_);
  Vec2 c(glm::dot(focus, right_), glm::dot(focus, up_));
  c = glm::floor(c / texelWorld) * texelWorld;
  centre_ = c;
  const float depthCentre = glm::dot(focus, fwd);
  const float depthRange = radius + 120.0f;  // tall things far up-sun still cast
  Mat4 view(1.0f);
  view[0] = Vec4(right_.x, up_.x, -fwd.x, 0.0f);
  view[1] = Vec4(right_.y, up_.y, -fwd.y, 0.0f);
  view[2] = Vec4(right_.z, up_.z, -fwd.z, 0.0f);
  view[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const Mat4 proj = glm::ortho(c.x - half_.x, c.x + half_.x, c.y - half_.y, c.y + half_.y,
                               depthCentre - depthRange, depthCentre + radius);
  viewProj_ = proj * view;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

bool ShadowMap::Covers(const Vec3& p, float r) const {
  const float x = glm::dot(p, right_) - centre_.x, y = glm::dot(p, up_) - centre_.y;
  return std::abs(x) < half_.x + r && std::abs(y) < half_.y + r;
}

}  // namespace engine
