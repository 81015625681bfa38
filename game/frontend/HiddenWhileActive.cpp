/*
 * Forces the target's visibility from both hooks, without remembering its earlier state.
 */
#include "game/frontend/HiddenWhileActive.h"

#include "game/state/SceneRefs.h"

void HiddenWhileActive::OnEnable() { refs::Show(Hidden, false); }

void HiddenWhileActive::OnDisable() { refs::Show(Hidden, true); }
