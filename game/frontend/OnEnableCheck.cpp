/*
 * Ties a group of entities to this component's enabled state and copies the menu spot's position
 * and rotation onto its lion.
 */
#include "game/frontend/OnEnableCheck.h"

#include "game/frontend/MainMenu.h"
#include "game/state/SceneRefs.h"

void OnEnableCheck::OnEnable() {
  refs::Show(AllMenuAnimals, true);
  MainMenu* menu = MainMenu::instance.Get();
  // The animals are already shown by now; only moving the lion needs a menu.
  if (!menu) return;
  engine::Entity* lion = menu->MainPlayer.Get();
  engine::Entity* spot = menu->pantherpos.Get();
  if (lion && spot) {
    lion->transform().SetPosition(spot->transform().position());
    lion->transform().SetRotation(spot->transform().rotation());
  }
}

void OnEnableCheck::OnDisable() { refs::Show(AllMenuAnimals, false); }
