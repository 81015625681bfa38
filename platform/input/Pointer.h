// Pointers: the mouse and each finger on the screen, in window pixels with the origin
// at the top left (y grows downwards). The mouse is pointer 0; fingers get small ids
// from 1 upwards, reused once lifted.
#pragma once

#include "platform/core/Math.h"

namespace engine {

constexpr int kMousePointerId = 0;
// Fingers touching at once that get pointers; more are ignored.
constexpr int kMaxFingers = 16;

struct PointerState {
  int id = -1;
  Vec2 position{0.0f};
  bool down = false;
};

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Move;
  int id = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
};

}  // namespace engine
