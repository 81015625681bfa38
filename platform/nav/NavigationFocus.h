// NavigationFocus: marks its entity as a watched place for the scene's crowd (the
// player, a camera). Agents near it get full steering every step; far ones are
// stepped less often (see NavigationService's level of detail).
#pragma once

#include "platform/core/Component.h"

namespace engine {

class NavigationFocus : public Component {
 public:
  void FixedUpdate() override;
};

}  // namespace engine
