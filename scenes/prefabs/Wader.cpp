#include "scenes/prefabs/Wader.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace scenes::prefabs {

void Wader::FixedUpdate() {
  const float floor = waterLevel - wadeDepth;
  engine::Vec3 p = transform().position();
  if (p.y >= floor) return;
  // Only over water deeper than a wade: elsewhere the ground itself holds the body (or
  // the world's edge puts back one that fell through it).
  const engine::PhysicsWorld* world = scene().FindService<engine::PhysicsWorld>();
  float ground = 0.0f;
  if (!world || !world->GroundHeight(p.x, p.z, ground) || ground >= floor) return;
  p.y = floor;
  transform().SetPosition(p);
  if (auto* body = GetComponent<engine::PhysicsBody>()) {
    engine::Vec3 v = body->velocity();
    v.y = std::max(v.y, 0.0f);
    body->SetVelocity(v);
  }
}

}  // namespace scenes::prefabs
