// CoolDownFill: the cool-down of an action button. Once per frame the overlay's fill
// grows by the scaled frame time over `duration` (so it stands still while paused);
// then the button is interactable again and the overlay hidden. Whoever starts it has
// already greyed the button out.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace hud {

engine::TimedSequence CoolDownFill(engine::Ref<engine::Button> button, engine::Ref<engine::Image> overlay,
                                   float duration);

}  // namespace hud
