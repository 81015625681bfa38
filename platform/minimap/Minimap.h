// Minimap: a round map in a corner of the HUD, centred on a target entity, showing the
// MinimapMarkers within worldRadius metres. North (+Z) is up unless rotateWithTarget,
// in which case the target's heading is up — or, with a heading entity set (the
// camera), that entity's heading, so the map turns as the view does. Markers pinned
// to the rim show how far away they are; the cave and task points have icons of
// their own. It is a widget: put it on an entity under
// a Canvas; its RectTransform is the corner rect (the circle fits inside it).
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"

namespace engine {

class Entity;
class RectTransform;
class UiBuilder;
struct UiLayout;

class Minimap : public UiElement {
 public:
  Minimap() { raycastTarget_ = false; }

  Entity* target() const { return target_.Get(); }
  void SetTarget(Entity* target) { target_ = target; }
  float worldRadius() const { return worldRadius_; }
  void SetWorldRadius(float metres) { worldRadius_ = metres; }
  bool rotateWithTarget() const { return rotateWithTarget_; }
  void SetRotateWithTarget(bool on) { rotateWithTarget_ = on; }
  // Whose heading is up on a turning map (the target's when none is set).
  void SetHeadingFrom(Entity* e) { headingFrom_ = e; }
  void SetColors(Color background, Color border);

  // Where a world position lands on the map, in window pixels, for the current target
  // and rect; `inside` is false when it is beyond worldRadius.
  Vec2 WorldToMap(const Vec3& world, bool* inside = nullptr) const;

  void Draw(UiDrawContext& ctx, const UiRect& rect) override;

  // A mini-map entity under `parent`: top-right corner, 220x220 by default.
  static Minimap& Add(UiBuilder& ui, Entity& parent, const UiLayout& layout);
  static Minimap& Add(UiBuilder& ui, Entity& parent);

 private:
  Vec2 MapPoint(const Vec3& world, const UiRect& rect, bool* inside) const;
  float Heading() const;

  Ref<Entity> target_;
  Ref<Entity> headingFrom_;
  float worldRadius_ = 60.0f;
  bool rotateWithTarget_ = false;
  Color background_ = Color::Hex(0x2E4A2ACC);
  Color border_ = Color::Hex(0xF5E6C8FF);
};

}  // namespace engine
