/*
 * Polls the input each frame and calls SetActive only when the hint's state differs.
 */
#include "game/hud/KeyboardHint.h"

#include "platform/input/Input.h"

void KeyboardHint::Update() {
  engine::Entity* h = hint.Get();
  if (!h) return;
  const bool show = engine::Input::keyboardInUse();
  if (h->activeSelf() != show) h->SetActive(show);
}
