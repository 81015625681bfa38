#include "game/frontend/CoinBalanceAtStart.h"

#include <string>

#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

void CoinBalanceAtStart::Start() {
  // Two spaces before the balance, as the menu writes it on entering the carousel.
  if (engine::Text* t = CashText.Get()) t->SetText("  " + std::to_string(engine::PrefStore::GetInt("coins")));
}
