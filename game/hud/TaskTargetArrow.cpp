/*
 * Each frame picks the current task's target, projects it through the camera and either hides the
 * arrow or points it that way with the distance. CurrentTarget is static and reads only the
 * checker and the scene.
 */
#include "game/hud/TaskTargetArrow.h"

#include <cmath>

#include "game/level/LevelObjectivesChecker.h"
#include "game/lion/BlendTreeController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/EdgeArrow.h"

namespace {
// An entity that is missing or inactive in the hierarchy counts as no target, which lets
// CurrentTarget fall through to the next candidate.
const engine::Entity* Live(const engine::Ref<engine::Entity>& r) {
  const engine::Entity* e = r.Get();
  return e && e->activeInHierarchy() ? e : nullptr;
}
}  // namespace

bool TaskTargetArrow::CurrentTarget(engine::Vec3& out) {
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  if (!checker || !checker->isActiveAndEnabled()) return false;
  const engine::Entity* target = nullptr;
  if (!checker->Obj1) {
    // The first live candidate wins: the checkpoint, then the mate, then the cub.
    target = Live(checker->FirstTrigger);
    if (!target) target = Live(checker->Mate);
    if (!target) target = Live(checker->CuB);
  } else {
    target = Live(checker->SecondTrigger);
    // With no live second trigger, the entity tagged "Home" in the active scene stands in.
    if (!target) {
      engine::Scene* scene = engine::Runtime::Get().scenes().activeScene();
      target = scene ? scene->FindWithTag("Home") : nullptr;
    }
  }
  if (!target) return false;
  out = target->transform().position();
  return true;
}

void TaskTargetArrow::LateUpdate() {
  engine::EdgeArrow* arrow = Arrow.Get();
  if (!arrow) return;
  engine::Vec3 target;
  engine::Camera* cam = engine::Camera::current();
  if (!cam || !CurrentTarget(target)) {
    arrow->Hide();
    return;
  }
  const engine::UiRect rect = arrow->ScreenRect();
  // The aspect comes from the arrow's own area, so the projected point fits the space it is drawn
  // in. A zero height falls back to 16:9 and avoids the division.
  const float aspect = rect.h > 0 ? rect.w / rect.h : 16.0f / 9.0f;
  const engine::Vec4 clip = cam->ProjectionMatrix(aspect) * cam->ViewMatrix() * engine::Vec4(target, 1.0f);
  const BlendTreeController* lion = BlendTreeController::Instance.Get();
  const engine::Vec3 from = lion ? lion->entity().transform().position() : cam->transform().position();
  const engine::Vec3 d = target - from;
  // Distance along the ground, with height ignored: an offset of (3, 10, 4) reads as 5. It is
  // measured from the lion, or from the camera when there is no lion.
  const float metres = std::sqrt(d.x * d.x + d.z * d.z);
  // Dividing by a w near zero or below would blow up or flip the point, so those targets take the
  // other branch.
  if (clip.w > 0.01f) {
    const engine::Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // In view, with a little room: the target itself is what the player looks at.
    if (ndc.x > -0.95f && ndc.x < 0.95f && ndc.y > -0.95f && ndc.y < 0.95f) {
      arrow->Hide();
      return;
    }
    arrow->PointTowards(ndc, metres);
  } else {
    // Behind the camera: the projection mirrors it, so point the other way.
    engine::Vec2 dir(-clip.x, -clip.y);
    // A target almost straight behind leaves no usable direction, so a fixed one is used.
    if (dir.x * dir.x + dir.y * dir.y < 1e-6f) dir = {0.0f, -1.0f};
    arrow->PointTowards(dir, metres);
  }
}
