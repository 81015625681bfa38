/*
 * Keeps a list of enabled cameras, picks one from it, and builds the matrices for drawing. The
 * list, the enable counter and the screen aspect live in the current EngineContext, so they are
 * shared by all cameras under that context. OnEnable stamps a camera and lists it; OnDisable takes
 * it off, and main and current search only what is listed.
 */
#include "platform/camera/Camera.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/LiveList.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {
LiveList<Camera>& Registry() { return EngineContext::Current().Get<LiveList<Camera>>(); }
struct EnableCounterSlot {
  uint64_t n = 0;
};
uint64_t& EnableCounter() { return EngineContext::Current().Get<EnableCounterSlot>().n; }
struct ScreenAspectSlot {
  float aspect = 0.0f;
};
}  // namespace

float Camera::screenAspect() { return EngineContext::Current().Get<ScreenAspectSlot>().aspect; }
void Camera::SetScreenAspect(float aspect) {
  EngineContext::Current().Get<ScreenAspectSlot>().aspect = aspect;
}

const std::vector<Camera*>& Camera::all() { return Registry().items(); }

void Camera::OnEnable() {
  // Stamped before the early return, so enabling a listed camera again makes it the newest without
  // listing it twice.
  enabledAt_ = ++EnableCounter();
  if (index_ >= 0) return;
  Registry().Add(this, index_);
}

void Camera::OnDisable() {
  Registry().Remove(index_, [](Camera* c) -> int& { return c->index_; });
}

void Camera::OnDestroy() { OnDisable(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry().items()) {
    if (c->entity().CompareTag("MainCamera")) return c;
    // Without a tagged camera the earliest enabled one wins, whatever the list order; with no
    // cameras the result is null.
    if (!first || c->enabledAt_ < first->enabledAt_) first = c;
  }
  return first;
}

Camera* Camera::current() {
  Camera* best = nullptr;
  for (Camera* c : Registry().items()) {
    // The greatest depth wins, and equal depths go to the camera enabled last.
    if (!best || c->depth_ > best->depth_ ||
        (c->depth_ == best->depth_ && c->enabledAt_ > best->enabledAt_)) {
      best = c;
    }
  }
  return best;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  // Rows: right, up and -forward, because GL looks down -Z in view space.
  Mat4 view(1.0f);
  const Vec3 right = r[0], up = r[1], fwd = r[2];
  const Vec3 p = t.position();
  // glm indexes columns, so each line here holds one component of all three rows. The matrix
  // undoes rotation and position only; scale is left out.
  view[0] = Vec4(right.x, up.x, -fwd.x, 0.0f);
  view[1] = Vec4(right.y, up.y, -fwd.y, 0.0f);
  view[2] = Vec4(right.z, up.z, -fwd.z, 0.0f);
  view[3] = Vec4(-glm::dot(right, p), -glm::dot(up, p), glm::dot(fwd, p), 1.0f);
  return view;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The floor keeps a zero aspect, the initial screen value, from causing a division by zero.
  return glm::perspective(fieldOfView_ * math::kDeg2Rad, std::max(aspect, 0.01f), near_, far_);
}

void Camera::Fields(FieldList& f) {
  f.Add("fieldOfView", fieldOfView_);
  f.Add("depth", depth_);
}

}  // namespace engine
