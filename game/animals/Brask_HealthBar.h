// Brask_HealthBar: shows a health as a filled bar that keeps facing the camera. It can
// listen to a health's OnDamageTaken directly.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class Brask_Health;

class Brask_HealthBar : public engine::Component {
 public:
  engine::Ref<engine::Entity> panel;     // hidden until the first update
  engine::Ref<engine::Image> healthBar;  // its fill shows the health

  void UpdateHealthBar(Brask_Health& _mhealth);

  void FixedUpdate() override;
  void Fields(engine::FieldList& f) override;
};
