// RaycastHit: what a ray cast through the physics world found first.
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider;
class Entity;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid until the next fixed step
  Entity* entity = nullptr;      // the entity owning the collider that was hit
};

}  // namespace engine
