/*
 * Keeps the live rigs in a registry owned by the current engine context and eases a rig's entity
 * towards its wanted pose. Enabling stamps the rig from a shared counter, which settles priority
 * ties, and requests a snap that the next UpdateRig uses up. UpdateRig settles position before
 * rotation, because the look-at direction is measured from the position just reached.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraBrainService.h"
#include "platform/camera/CameraMath.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/LiveList.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
LiveList<VirtualCamera>& Registry() { return EngineContext::Current().Get<LiveList<VirtualCamera>>(); }
struct ActivationCounterSlot {
  uint64_t n = 0;
};
uint64_t& ActivationCounter() { return EngineContext::Current().Get<ActivationCounterSlot>().n; }
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::live() { return Registry().items(); }

VirtualCamera* VirtualCamera::Highest() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Registry().items()) {
    // Of two rigs at priority 10 stamped 3 and 7, the one stamped 7 wins.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activatedAt_ > best->activatedAt_)) {
      best = v;
    }
  }
  return best;
}

void VirtualCamera::OnEnable() {
  // Stamped before the index_ check, so a repeated enable makes the rig the newest without listing
  // it twice.
  activatedAt_ = ++ActivationCounter();
  snapNext_ = true;  // a rig switched on starts where it should be, the brain blends to it
  scene().Service<CameraBrainService>();
  if (index_ >= 0) return;
  Registry().Add(this, index_);
}

void VirtualCamera::OnDisable() {
  Registry().Remove(index_, [](VirtualCamera* c) -> int& { return c->index_; });
}

void VirtualCamera::OnDestroy() { OnDisable(); }

void VirtualCamera::UpdateRig(float dt, bool snap) {
  snap = snap || snapNext_;
  snapNext_ = false;
  Transform& self = transform();
  Entity* follow = Follow.Get();
  Entity* look = LookAt.Get();

  Vec3 position = self.position();
  if (follow) {
    const Transform& ft = follow->transform();
    // The drawn pose, so the target does not shake against the camera between steps.
    const Quat drawn = ft.drawnRotation();
    const Quat frame = followPitch ? drawn : cameramath::YawOnly(drawn);
    const Vec3 wanted = ft.drawnPosition() + frame * followOffset;
    // With damping 0.25 and dt 0.05, k is 1 - exp(-0.6), about 0.45, so nearly half the gap closes
    // this frame.
    const float k = snap ? 1.0f : cameramath::DampFraction(positionDamping, dt);
    position = position + (wanted - position) * k;
    self.SetPosition(position);
  }

  Quat wantedRotation = self.rotation();
  if (look) {
    const Vec3 to = look->transform().drawnPosition() + lookAtOffset - position;
    // Nearer than this there is no usable direction to face, so the current rotation is kept.
    if (glm::length(to) > 1e-4f) wantedRotation = math::LookRotation(to);
  } else if (follow) {
    wantedRotation = cameramath::YawOnly(follow->transform().drawnRotation());
  }
  const float kr = snap ? 1.0f : cameramath::DampFraction(rotationDamping, dt);
  self.SetRotation(glm::normalize(glm::slerp(self.rotation(), wantedRotation, kr)));
}

void VirtualCamera::Fields(FieldList& f) {
  f.Add("Follow", Follow);
  f.Add("LookAt", LookAt);
  f.Add("followOffset", followOffset);
  f.Add("positionDamping", positionDamping);
  f.Add("rotationDamping", rotationDamping);
  f.Add("fieldOfView", fieldOfView);
  f.Add("priority", priority);
}

}  // namespace engine
