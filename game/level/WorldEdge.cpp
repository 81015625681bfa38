/*
 * Keeps the lion and the listed bodies on the terrain and inside a square centred on the origin.
 * Fixed steps do the rescuing through KeepInside, while the per-frame update only shows or hides
 * the notice.
 */
#include "game/level/WorldEdge.h"

#include <algorithm>
#include <cmath>

#include "game/lion/BlendTreeController.h"
#include "platform/core/TerrainData.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/PhysicsBody.h"

namespace {

constexpr size_t kBodiesPerStep = 4;
constexpr float kInset = 1.5f;    // how far inside the walls a body is put back
constexpr float kStandOn = 0.3f;  // put back this far above the ground, to settle onto it

engine::Entity* LiveLion() {
  BlendTreeController* lion = BlendTreeController::Instance.Get();
  return lion && lion->entity().activeInHierarchy() ? &lion->entity() : nullptr;
}

}  // namespace

float WorldEdge::DistanceToEdge(const engine::Vec3& p) const {
  // The larger axis decides: with edge 188, the point x 180, z -50 is 8 metres from a wall.
  return edge - std::max(std::fabs(p.x), std::fabs(p.z));
}

bool WorldEdge::KeepInside(engine::Entity& e) const {
  if (!terrain) return false;
  const engine::Vec3 p = e.transform().position();
  const float limit = edge - kInset;
  const bool outside = DistanceToEdge(p) < 0.0f;
  const float x = outside ? std::clamp(p.x, -limit, limit) : p.x;
  const float z = outside ? std::clamp(p.z, -limit, limit) : p.z;
  const float ground = terrain->HeightAt(x, z);
  const bool fallen = p.y < ground - fallDepth;
  if (!outside && !fallen) return false;
  // A fallen body lands just above the ground; one merely outside keeps its height unless that is
  // lower.
  const engine::Vec3 back(x, fallen ? ground + kStandOn : std::max(p.y, ground + kStandOn), z);
  if (auto* agent = e.GetComponent<engine::NavigationAgent>(); agent && agent->isActiveAndEnabled()) {
    agent->Warp(back);
  }
  e.transform().SetPosition(back);
  // Clears the speed gained in the fall so it does not carry on after the move.
  if (auto* body = e.GetComponent<engine::PhysicsBody>()) body->SetVelocity(engine::Vec3(0.0f));
  return true;
}

void WorldEdge::FixedUpdate() {
  if (engine::Entity* lion = LiveLion()) KeepInside(*lion);
  for (size_t k = 0; k < kBodiesPerStep && !bodies.empty(); ++k) {
    // Takes turns through the list: 20 bodies are each checked every fifth step. The modulo also
    // keeps the index valid if the list shrinks.
    next_ = (next_ + 1) % bodies.size();
    engine::Entity* e = bodies[next_].Get();
    if (e && e->activeInHierarchy()) KeepInside(*e);
  }
}

void WorldEdge::Update() {
  engine::Entity* shown = notice.Get();
  if (!shown) return;
  engine::Entity* lion = LiveLion();
  const bool near = lion && DistanceToEdge(lion->transform().position()) < noticeDistance;
  if (shown->activeSelf() != near) shown->SetActive(near);
}
