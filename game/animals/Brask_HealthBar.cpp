#include "game/animals/Brask_HealthBar.h"

#include "game/animals/Brask_Health.h"
#include "game/state/SceneRefs.h"
#include "platform/camera/Camera.h"

void Brask_HealthBar::UpdateHealthBar(Brask_Health& _mhealth) {
  refs::Show(panel, true);
  // The image clamps the fill to 0..1, so an overfed health shows a full bar.
  if (engine::Image* bar = healthBar.Get()) bar->SetFillAmount(_mhealth.HitPoints / _mhealth.MaxHitPoints);
}

void Brask_HealthBar::FixedUpdate() {
  if (engine::Camera* cam = engine::Camera::main()) transform().LookAt(cam->transform().position());
}

void Brask_HealthBar::Fields(engine::FieldList& f) { f.Add("panel", panel); }
