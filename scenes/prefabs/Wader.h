// Wader: the lion wades, it does not sink. Water stands at `waterLevel` wherever the
// ground lies below it; the body is kept with its feet no deeper than `wadeDepth`
// under that surface, so its head stays above water and it walks out up the bank.
#pragma once

#include "platform/core/Component.h"

namespace scenes::prefabs {

class Wader : public engine::Component {
 public:
  float waterLevel = -1e9f;  // none until the world sets it
  float wadeDepth = 0.6f;    // metres of water the feet may stand in

  void FixedUpdate() override;
};

}  // namespace scenes::prefabs
