#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrainService.h"
#include "platform/camera/CameraMath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
std::vector<CameraBrain*>& Brains() {
  static std::vector<CameraBrain*> brains;
  return brains;
}
}  // namespace

void CameraBrainService::LateUpdate(float dt) {
  // Every scene that holds a rig or a brain has this service; only the first loaded
  // one runs, and it places every camera, so each moves once a frame.
  for (Scene* s : Runtime::Get().scenes().loadedScenes()) {
    if (s->FindService<CameraBrainService>()) {
      if (s != &scene()) return;
      break;
    }
  }
  if (Brains().empty()) {
    for (VirtualCamera* v : VirtualCamera::live()) v->UpdateRig(dt);
    return;
  }
  for (CameraBrain* b : Brains()) b->UpdateBrain(dt);
}

void CameraBrain::OnEnable() {
  scene().Service<CameraBrainService>();
  if (index_ >= 0) return;
  index_ = static_cast<int>(Brains().size());
  Brains().push_back(this);
}

void CameraBrain::OnDisable() {
  if (index_ < 0) return;
  auto& r = Brains();
  r[static_cast<size_t>(index_)] = r.back();
  r[static_cast<size_t>(index_)]->index_ = index_;
  r.pop_back();
  index_ = -1;
}

void CameraBrain::OnDestroy() { OnDisable(); }

float CameraBrain::blendProgress() const {
  if (blendDuration_ <= 0.0f) return 1.0f;
  return math::Clamp01(blendElapsed_ / blendDuration_);
}

void CameraBrain::UpdateBrain(float dt) {
  for (VirtualCamera* v : VirtualCamera::live()) v->UpdateRig(dt);
  VirtualCamera* best = VirtualCamera::Highest();
  Transform& self = transform();
  Camera* cam = GetComponent<Camera>();

  if (!best) {
    // Nothing to follow: the camera is game code's to drive. The next rig that comes
    // live is blended to from wherever it was left.
    active_.Reset();
    return;
  }
  if (active_.Get() != best) {
    fromPosition_ = self.position();
    fromRotation_ = self.rotation();
    fromFov_ = cam ? cam->fieldOfView() : best->fieldOfView;
    // The first rig the brain ever sees is taken at once; every later change blends.
    blendDuration_ = hadCamera_ ? blendTime : 0.0f;
    blendElapsed_ = 0.0f;
    active_ = best;
    hadCamera_ = true;
  } else {
    blendElapsed_ += dt;
  }

  const Transform& rig = best->transform();
  const float t = cameramath::SmoothStep(blendProgress());
  self.SetPosition(math::Lerp(fromPosition_, rig.position(), t));
  self.SetRotation(glm::normalize(glm::slerp(fromRotation_, rig.rotation(), t)));
  if (cam) cam->SetFieldOfView(math::Lerp(fromFov_, best->fieldOfView, t));
}

void CameraBrain::Fields(FieldList& f) { f.Add("blendTime", blendTime); }

}  // namespace engine
