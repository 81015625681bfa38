/*
 * Enabling hides the target; disabling shows it, whatever its state was before.
 */
#include "scenes/menu/HiddenWhileActive.h"

#include "game/state/SceneRefs.h"

namespace scenes::menu {

void HiddenWhileActive::OnEnable() { refs::Show(Hidden, false); }

void HiddenWhileActive::OnDisable() { refs::Show(Hidden, true); }

}  // namespace scenes::menu
