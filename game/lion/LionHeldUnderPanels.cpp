/*
 * Copies the panels' visibility into the lion's HoldStill flag, remembering in holding_ whether
 * this component set it.
 */
#include "game/lion/LionHeldUnderPanels.h"

#include "game/lion/BlendTreeController.h"

void LionHeldUnderPanels::Update() {
  bool covered = false;
  for (const auto& panel : panels) {
    const engine::Entity* p = panel.Get();
    if (p && p->activeInHierarchy()) {
      covered = true;
      break;
    }
  }
  BlendTreeController* lion = BlendTreeController::Instance.Get();
  // With no panel up and no hold of its own, it leaves HoldStill alone.
  if (!lion || (!covered && !holding_)) return;
  lion->HoldStill = covered;
  holding_ = covered;
}

void LionHeldUnderPanels::OnDisable() {
  if (!holding_) return;
  if (BlendTreeController* lion = BlendTreeController::Instance.Get()) lion->HoldStill = false;
  holding_ = false;
}
