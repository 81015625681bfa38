// PointerEventData: one pointer (the mouse or a finger) as a widget sees it.
#pragma once

#include "platform/core/Math.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0};       // window pixels
  Vec2 pressPosition{0};  // where the press began
  Vec2 delta{0};          // movement since the previous event of this pointer
};

}  // namespace engine
