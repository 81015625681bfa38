/*
 * Runs a button's cool-down as a coroutine that fills an overlay, then gives the button back.
 */
#include "game/hud/CoolDown.h"

#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hud {

engine::TimedSequence CoolDownFill(engine::Ref<engine::Button> button, engine::Ref<engine::Image> overlay,
                                   float duration) {
  float t = 0.0f;
  if (engine::Image* img = overlay.Get()) {
    img->SetFillAmount(0.0f);
    img->entity().SetActive(true);
  }
  // A duration of 0 or less skips the loop, and with it the division.
  while (t < duration) {
    t += engine::Time::deltaTime();
    // Looked up again each frame, as the overlay may vanish during the wait.
    if (engine::Image* img = overlay.Get()) img->SetFillAmount(t / duration);
    co_await engine::WaitForEndOfFrame();
  }
  if (engine::Button* b = button.Get()) b->SetInteractable(true);
  if (engine::Image* img = overlay.Get()) img->entity().SetActive(false);
}

}  // namespace hud
