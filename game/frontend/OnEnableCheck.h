// OnEnableCheck: shows the menu's decorative animals while its entity is active, and puts
// the menu lion back on its spot each time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class OnEnableCheck : public engine::Component {
 public:
  engine::Ref<engine::Entity> AllMenuAnimals;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldList& f) override { f.Add("AllMenuAnimals", AllMenuAnimals); }
};
