/*
 * Recomputes a camera rig's follow offset each frame from the one saved in Start, first shortening
 * it before static scenery, then raising it above ground and water.
 */
#include "game/lion/CameraClearance.h"

#include <algorithm>

#include "platform/camera/CameraMath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// The first static surface along the ray, passing through anything that moves.
bool StaticHit(const engine::PhysicsWorld& world, engine::Vec3 origin, const engine::Vec3& direction,
               float distance, float& hitDistance) {
  float travelled = 0.0f;
  for (int tries = 0; tries < 4 && travelled < distance; ++tries) {
    engine::RaycastHit hit;
    if (!world.Raycast(origin, direction, distance - travelled, hit)) return false;
    // A hit without an attached body counts as static. Distances add up from the first origin: a
    // moving body at 0.3 restarts the ray at 0.35, and a rock 2.0 further on reports 2.35.
    if (!hit.collider || !hit.collider->attachedBody()) {
      hitDistance = travelled + hit.distance;
      return true;
    }
    const float step = hit.distance + 0.05f;
    travelled += step;
    origin += direction * step;
  }
  return false;
}

}  // namespace

void CameraClearance::Start() {
  if (auto* rig = GetComponent<engine::VirtualCamera>()) {
    // Kept as the base for every frame; starting from the rig's current offset would make each
    // pull-in shrink the last.
    offset_ = rig->followOffset;
    started_ = true;
  }
}

void CameraClearance::LateUpdate() {
  auto* rig = GetComponent<engine::VirtualCamera>();
  engine::Entity* target = rig ? rig->Follow.Get() : nullptr;
  const engine::PhysicsWorld* world = scene().FindService<engine::PhysicsWorld>();
  if (!started_ || !target || !world) return;
  const engine::Transform& t = target->transform();
  const engine::Quat frame = rig->followPitch ? t.rotation() : engine::cameramath::YawOnly(t.rotation());
  const engine::Vec3 from = t.position();
  const engine::Vec3 along = frame * offset_;
  const float length = glm::length(along);
  engine::Vec3 offset = offset_;
  if (length > 1e-3f) {
    float hit = 0.0f;
    if (StaticHit(*world, from, along / length, length + margin, hit)) {
      // With length 6, a hit at 4 and margin 0.4, the scale is 3.6 / 6 = 0.6.
      offset *= std::clamp((hit - margin) / length, closest, 1.0f);
    }
  }
  const engine::Vec3 wanted = from + frame * offset;
  float ground = 0.0f;
  if (!world->GroundHeight(wanted.x, wanted.z, ground)) ground = waterLevel;
  ground = std::max(ground, waterLevel);
  // With neither ground nor a water level set, ground stays at -1e9 and the lift is skipped.
  if (ground > -1e8f && wanted.y < ground + groundClearance) {
    offset.y += ground + groundClearance - wanted.y;
  }
  rig->followOffset = offset;
}
