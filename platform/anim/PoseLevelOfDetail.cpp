/*
 * Works out how many frames apart a creature is posed, from its distance to the current camera and
 * whether a widened sphere around it meets the frustum. Interval reads the camera values from a
 * view kept in the engine context and refreshed by the first query of a frame; Due then uses the
 * slots from NextSlot to spread creatures over the interval.
 */
#include "platform/anim/PoseLevelOfDetail.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Frustum.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// What every creature of one frame is measured against, worked out once per frame.
struct FrameView {
  uint64_t frame = ~uint64_t{0};
  bool camera = false;   // false: no camera, pose everything
  bool frustum = false;  // false: nothing drawn, distance only
  Vec3 eye{0.0f};
  Frustum view;
  float margin = 0.0f;  // radius added per metre of distance
  float zoom = 1.0f;    // a narrower view than the usual 55° makes things look nearer
};

struct LodState {
  PoseLevelOfDetail::Settings settings;
  FrameView view;
  uint32_t nextSlot = 0;
};

LodState& State() { return EngineContext::Current().Get<LodState>(); }

const FrameView& ViewOfThisFrame(LodState& s) {
  FrameView& v = s.view;
  const uint64_t frame = Time::frameCount();
  if (v.frame == frame) return v;
  // Stamped before the camera is looked up, so a frame without a camera is remembered too.
  v.frame = frame;
  const Camera* cam = Camera::current();
  v.camera = cam != nullptr;
  if (!cam) return v;
  v.eye = cam->transform().position();
  const float aspect = Camera::screenAspect();
  v.frustum = aspect > 0.0f;
  if (v.frustum) v.view = Frustum(cam->ProjectionMatrix(aspect) * cam->ViewMatrix());
  v.margin = std::sin(s.settings.viewMarginDegrees * math::kDeg2Rad);
  const float halfView = std::clamp(cam->fieldOfView(), 1.0f, 170.0f) * 0.5f * math::kDeg2Rad;
  // A 30° view gives tan 15° / tan 27.5° = 0.51, so a creature 50 m away counts as about 26 m,
  // inside the default near distance.
  v.zoom = std::tan(halfView) / std::tan(27.5f * math::kDeg2Rad);
  return v;
}

}  // namespace

PoseLevelOfDetail::Settings& PoseLevelOfDetail::settings() { return State().settings; }

int PoseLevelOfDetail::Interval(const Vec3& centre, float radius) {
  LodState& s = State();
  const FrameView& v = ViewOfThisFrame(s);
  if (!v.camera) return 1;
  const Settings& c = s.settings;
  const float distance = std::max(0.0f, glm::length(centre - v.eye) - radius);
  if (distance <= c.closeDistance) return 1;
  if (v.frustum && !v.view.SphereVisible(centre, radius + distance * v.margin)) return c.outOfViewInterval;
  const float seen = distance * v.zoom;
  if (seen <= c.nearDistance) return 1;
  return seen <= c.farDistance ? c.farInterval : c.distantInterval;
}

bool PoseLevelOfDetail::Due(int interval, uint32_t slot) {
  if (interval <= 1) return true;
  // Interval 4 with slot 1 is due on frames 3, 7, 11; slot 2 on frames 2, 6, 10.
  return (Time::frameCount() + slot) % static_cast<uint64_t>(interval) == 0;
}

uint32_t PoseLevelOfDetail::NextSlot() { return State().nextSlot++; }

}  // namespace engine
