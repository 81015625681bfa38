// LionHeldUnderPanels: keeps the lion standing while one of `panels` is up, so a key
// or stick still held from before cannot carry it off while the player reads.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class LionHeldUnderPanels : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Entity>> panels;

  void Update() override;
  void OnDisable() override;

 private:
  bool holding_ = false;
};
