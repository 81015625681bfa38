// WorldTint: while enabled, the drawn world (not the interface) is multiplied by a
// colour, a little more towards the screen's edges. The most recently enabled one
// counts; with none enabled nothing extra is drawn.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class WorldTint : public Component {
 public:
  // rgb multiplies the world; a is how much of it is applied (0 none, 1 all).
  Vec4 color{0.75f, 0.82f, 1.0f, 1.0f};
  // How much stronger the tint is in the corners than in the middle (0 = even).
  float vignette = 0.5f;

  static WorldTint* current();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldList& f) override;
};

}  // namespace engine
