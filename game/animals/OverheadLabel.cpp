/*
 * Runs a chain of tests in LateUpdate, cheapest first, and hides the group at the first that
 * fails; a group that passes them all is placed and then shown. Visibility goes through Show,
 * which acts only on a change.
 */
#include "game/animals/OverheadLabel.h"

#include "game/state/SceneRefs.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void OverheadLabel::Show(bool on) {
  // shown_ starts true, so the group is expected to start visible: a first Show(true) returns
  // here.
  if (on == shown_) return;
  shown_ = on;
  refs::Show(group, on);
}

void OverheadLabel::LateUpdate() {
  engine::Entity* a = anchor.Get();
  engine::Entity* g = group.Get();
  engine::Camera* cam = engine::Camera::current();
  if (!a || !g || !cam) {
    Show(false);
    return;
  }
  // Most animals are far away: that test comes before the component look-ups.
  const engine::Vec3 world = a->transform().position();
  const engine::Vec3 eye = cam->transform().position();
  if (engine::math::Distance(world, eye) > maxDistance) {
    Show(false);
    return;
  }
  engine::Canvas* canvas = engine::RectTransform::CanvasOf(*g);
  auto* rect = g->GetComponent<engine::RectTransform>();
  if (!canvas || !rect) {
    Show(false);
    return;
  }
  const engine::Vec2 size = canvas->size();
  // Written as a negated test so NaN fails too; a zero height would break the aspect ratio below.
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
    Show(false);
    return;
  }
  const engine::Vec4 clip =
      cam->ProjectionMatrix(size.x / size.y) * cam->ViewMatrix() * engine::Vec4(world, 1.0f);
  if (clip.w <= 0.01f) {
    Show(false);
    return;
  }
  const engine::Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  // The margin past 1 keeps a label up while its anchor is just off the edge.
  if (ndc.x < -1.1f || ndc.x > 1.1f || ndc.y < -1.1f || ndc.y > 1.1f) {
    Show(false);
    return;
  }
  rect->SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
  rect->SetPivot(engine::Vec2(0.5f, 1.0f));
  // Maps -1..1 to canvas units with y counted from the top: ndc (0.5, 0.5) on a 1920 by 1080
  // canvas gives (1440, 270).
  rect->SetAnchoredPosition(engine::Vec2((ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y));
  Show(true);
}
