// WorldTint: while enabled, the drawn world (not the interface) is multiplied by a
// colour: the renderer tints the light, sky and fog it shades with, so a tint costs
// no drawing of its own. The most recently enabled one counts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class WorldTint : public Component {
 public:
  // rgb multiplies the world; a is how much of it is applied (0 none, 1 all).
  Vec4 color{0.75f, 0.82f, 1.0f, 1.0f};

  static WorldTint* current();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;
};

}  // namespace engine
