/*
 * Derives the panel from the menu's current state: the lock badge gives ownership, the carousel
 * index gives the name and label. It stores nothing between calls, so an extra refresh does no
 * harm.
 */
#include "game/frontend/LionSelectionView.h"

#include "game/frontend/MainMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LionSelectionView::Refresh() {
  MainMenu* menu = MainMenu::instance.Get();
  if (!menu) return;
  const engine::Image* lock = menu->LockedImage.Get();
  // With no lock badge assigned, the lion counts as owned.
  const bool owned = !(lock && lock->enabled());
  if (engine::Button* b = Proceed.Get()) b->SetInteractable(owned);
  if (engine::Entity* chosen = Chosen.Get()) {
    const engine::Entity* select = menu->SelectButton.Get();
    const bool selectShown = select && select->activeSelf();
    // Sel() hides the select button, which brings this mark up; PlayerStatus() shows the button
    // again and so removes it.
    if (chosen->activeSelf() != (owned && !selectShown)) chosen->SetActive(owned && !selectShown);
  }
  const int i = menu->i;
  if (engine::Text* t = SelectLabel.Get()) {
    const char* want = i == MainMenu::selectedPlayer ? "CHOSEN" : "CHOOSE THIS LION";
    if (t->text() != want) t->SetText(want);
  }
  if (engine::Text* t = NameLabel.Get(); t && i >= 0 && i < static_cast<int>(lionNames.size())) {
    if (t->text() != lionNames[static_cast<size_t>(i)]) t->SetText(lionNames[static_cast<size_t>(i)]);
  }
}
