#include "game/frontend/OnEnableCheck.h"

#include "game/frontend/MainMenu.h"

void OnEnableCheck::OnEnable() {
  if (engine::Entity* animals = AllMenuAnimals.Get()) animals->SetActive(true);
  MainMenu* menu = MainMenu::instance.Get();
  if (!menu) return;
  engine::Entity* lion = menu->MainPlayer.Get();
  engine::Entity* spot = menu->pantherpos.Get();
  if (lion && spot) {
    lion->transform().SetPosition(spot->transform().position());
    lion->transform().SetRotation(spot->transform().rotation());
  }
}

void OnEnableCheck::OnDisable() {
  if (engine::Entity* animals = AllMenuAnimals.Get()) animals->SetActive(false);
}
