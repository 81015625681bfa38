/*
 * Passes an agent's calls to the NavigationService it is registered with. While there is none, the
 * calls fall back to the agent's own fields, except SetDestination, which registers an enabled,
 * active agent first.
 */
#include "platform/nav/NavigationAgent.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavigationService.h"

namespace engine {

// The service may be gone already: its destructor nulls the shared handle, and service() then
// returns null.
NavigationAgent::~NavigationAgent() {
  if (NavigationService* s = service()) s->Unregister(*this);
}

void NavigationAgent::OnEnable() { scene().Service<NavigationService>().Register(*this); }

void NavigationAgent::OnDisable() {
  if (NavigationService* s = service()) s->Unregister(*this);
}

bool NavigationAgent::SetDestination(const Vec3& target) {
  if (!enabled() || !entity().activeInHierarchy()) return false;
  // Another component's OnEnable may ask before this one's has run.
  if (!service()) scene().Service<NavigationService>().Register(*this);
  // Register has set the handle, so service() is not null here. OnEnable's later Register returns
  // early and keeps this destination.
  return service()->RequestDestination(*this, target);
}

void NavigationAgent::ResetPath() {
  if (NavigationService* s = service()) {
    s->ResetPath(*this);
  } else {
    hasDestination_ = false;
    arrived_ = false;
  }
}

void NavigationAgent::SetVelocity(const Vec3& v) {
  if (NavigationService* s = service()) {
    s->SetVelocity(*this, v);
  } else {
    velocity_ = v;
    // Kept equal to velocity_, because the service takes a difference as a write through Fields().
    velocityField_ = v;
  }
}

float NavigationAgent::remainingDistance() const {
  if (NavigationService* s = service()) return s->RemainingDistance(*this);
  return 0.0f;
}

bool NavigationAgent::pathPending() const {
  NavigationService* s = service();
  return s && s->PathPending(*this);
}

bool NavigationAgent::Warp(const Vec3& position) {
  if (NavigationService* s = service()) return s->Warp(*this, position);
  // With no service there is no ground to search, so the position is taken as given.
  transform().SetPosition(position);
  placedPosition_ = position;
  return true;
}

void NavigationAgent::Fields(FieldList& f) {
  f.Add("speed", speed);
  f.Add("isStopped", isStopped);
  // Velocity and destination are mirrors: the service compares them with the real values each
  // fixed step and acts on a change. The remaining distance is output, overwritten by the service.
  f.Add("velocity", velocityField_);
  f.Add("destination", destinationField_);
  f.Add("remainingDistance", remainingField_);
  f.Add("acceleration", acceleration);
  f.Add("angularSpeed", angularSpeed);
  f.Add("stoppingDistance", stoppingDistance);
  f.Add("radius", radius);
  f.Add("height", height);
  f.Add("autoBraking", autoBraking);
  f.Add("updateRotation", updateRotation);
}

}  // namespace engine
