#include "game/lion/StepClimber.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using engine::Vec3;

constexpr float kMinSpeed = 0.2f;    // slower than this, nothing is probed
constexpr float kWalkableUp = 0.6f;  // a step's top must face up at least this much
constexpr float kMinRise = 0.06f;    // lower rises the capsule rides over by itself
constexpr float kSkin = 0.03f;       // kept above a step's top when lifting

bool IsStatic(const engine::RaycastHit& hit) { return !hit.collider || !hit.collider->attachedBody(); }

}  // namespace

void StepClimber::FixedUpdate() {
  lastLift_ = 0.0f;
  auto* body = GetComponent<engine::PhysicsBody>();
  const engine::PhysicsWorld* world = scene().FindService<engine::PhysicsWorld>();
  if (!body || !world || body->isKinematic || !body->isActiveAndEnabled()) return;
  const Vec3 v = body->velocity();
  const float speed = std::hypot(v.x, v.z);
  if (speed < kMinSpeed) return;
  const Vec3 dir(v.x / speed, 0.0f, v.z / speed);
  const Vec3 feet = transform().position();
  const float reach = radius + lookAhead;

  // Something solid ahead, just above the feet?
  engine::RaycastHit low;
  const Vec3 lowFrom = feet + Vec3(0.0f, kMinRise + 0.02f, 0.0f);
  if (!world->Raycast(lowFrom, dir, reach, low) || !IsStatic(low)) return;

  // The top of it, probed from above the step height just past the contact.
  const Vec3 over = lowFrom + dir * (low.distance + 0.08f);
  engine::RaycastHit top;
  const Vec3 topFrom(over.x, feet.y + stepHeight + 0.05f, over.z);
  const bool clearAbove = !world->Raycast(feet + Vec3(0.0f, stepHeight + 0.05f, 0.0f), dir, reach, top);
  if (clearAbove && world->Raycast(topFrom, Vec3(0.0f, -1.0f, 0.0f), stepHeight + 0.05f, top) &&
      IsStatic(top) && top.normal.y >= kWalkableUp) {
    const float rise = top.point.y - feet.y;
    if (rise > 0.0f && rise <= stepHeight) {
      transform().SetPosition(feet + Vec3(0.0f, rise + kSkin, 0.0f));
      body->SetVelocity({v.x, std::max(v.y, 0.0f), v.z});
      lastLift_ = rise + kSkin;
      return;
    }
  }

  // Too tall to step onto: keep only the motion along its face.
  Vec3 n(low.normal.x, 0.0f, low.normal.z);
  const float len = glm::length(n);
  if (len < 1e-3f) return;
  n /= len;
  const float into = glm::dot(Vec3(v.x, 0.0f, v.z), n);
  if (into < 0.0f) body->SetVelocity({v.x - n.x * into, v.y, v.z - n.z * into});
}
