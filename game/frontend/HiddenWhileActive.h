// HiddenWhileActive: keeps another entity hidden for as long as its own entity is
// active, and shows it again when it closes. The profile panel uses it to take the top
// bar's rename control away while the panel's own rename button is on screen, so one
// rename control answers at a time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class HiddenWhileActive : public engine::Component {
 public:
  engine::Ref<engine::Entity> Hidden;

  void OnEnable() override;
  void OnDisable() override;
};
