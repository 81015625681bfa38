#include "platform/nav/NavigationFocus.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavigationService.h"

namespace engine {

// Every FixedUpdate runs before the crowd's step, so the focus is the entity's place
// in the step it is used for.
void NavigationFocus::FixedUpdate() {
  if (NavigationService* nav = scene().FindService<NavigationService>())
    nav->AddFocus(transform().position());
}

}  // namespace engine
