/*
 * A missing watched entity, or one under an inactive parent, hides the hint; SetActive runs only
 * on a change.
 */
#include "game/hud/HintWhileActive.h"

void HintWhileActive::Update() {
  engine::Entity* h = hint.Get();
  if (!h) return;
  const engine::Entity* w = watched.Get();
  const bool show = w && w->activeInHierarchy();
  if (h->activeSelf() != show) h->SetActive(show);
}
