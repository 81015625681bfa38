#include "scenes/menu/HiddenWhileActive.h"

namespace scenes::menu {

void HiddenWhileActive::OnEnable() {
  if (engine::Entity* e = Hidden.Get()) e->SetActive(false);
}

void HiddenWhileActive::OnDisable() {
  if (engine::Entity* e = Hidden.Get()) e->SetActive(true);
}

}  // namespace scenes::menu
