// OverheadLabel: keeps an interface group (an animal's name and health bar) over a
// point of the world: each frame it projects its anchor through the camera being drawn
// and moves the group there, hiding it behind the camera, off screen or far away.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
class Canvas;
}  // namespace engine

class OverheadLabel : public engine::Component {
 public:
  engine::Ref<engine::Entity> anchor;  // the world point the label sits over
  engine::Ref<engine::Entity> group;   // the interface group that is moved and shown
  float maxDistance = 35.0f;           // metres from the camera beyond which it hides

  void LateUpdate() override;

 private:
  void Show(bool on);
  bool shown_ = true;
};
