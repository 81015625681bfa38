// PhysicsObjectInfo: what the pair filter needs to know about one library collision
// object or one collider shape, kept flat so the filter (run for every candidate pair
// on every step) touches nothing else.
#pragma once

#include <cstdint>

namespace engine {

struct BodyProxy;
struct ColliderProxy;

struct PhysicsObjectInfo {
  BodyProxy* body = nullptr;          // set on a body's object
  ColliderProxy* collider = nullptr;  // set on a collider's own object or shape
  uint32_t layer = 0;
  uint32_t mask = 0;
  uint64_t group = 0;    // the outermost body above it (entity serial); 0 when static
  bool moving = false;   // moves with a body
  bool dynamic = false;  // moves with a body that is pushed by contacts
  bool trigger = false;
  bool keepsTriggersOut = false;
};

// Whether two objects may meet: layers agree, not parts of one creature, at least one
// moves; solid pairs need a pushed body (kinematic against static is pointless), and
// triggers skip ground that keeps them out.
inline bool Meet(const PhysicsObjectInfo& a, const PhysicsObjectInfo& b) {
  if (!a.moving && !b.moving) return false;
  if ((a.layer & b.mask) == 0 || (b.layer & a.mask) == 0) return false;
  if (a.group != 0 && a.group == b.group) return false;
  if (a.trigger || b.trigger) {
    return !((a.trigger && b.keepsTriggersOut) || (b.trigger && a.keepsTriggersOut));
  }
  return a.dynamic || b.dynamic;
}

}  // namespace engine
