/*
 * Turns input axes into yaw, pitch and distance, then places the camera behind its target.
 * Rotation applies at once, while position eases towards its goal.
 */
#include "game/lion/MouseOrbitImproved.h"

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsBody.h"

namespace {
// The orbit turns by the same angle per frame whatever the frame rate.
constexpr float kOrbitStep = 0.02f;
}  // namespace

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  // With limits -20 and 80, 370 wraps to 10 and is kept, while -370 wraps to -10.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return engine::math::Clamp(angle, min, max);
}

void MouseOrbitImproved::Start() {
  const engine::Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  _physicsBody = GetComponent<engine::PhysicsBody>();
  if (engine::PhysicsBody* body = _physicsBody.Get()) body->freezeRotation = true;
  FO = engine::FindWithTag("Player");
  // Replaces any target assigned before Start.
  target = FO;
}

void MouseOrbitImproved::Update() {
  engine::Entity* t = target.Get();
  if (!t) return;
  // Yaw scales with distance: at distance 6 and speed 120, a full axis turns 14.4 degrees per
  // frame, against 2.4 for pitch.
  x += engine::Input::GetAxis("Mouse X") * xSpeed * _stats.distance * kOrbitStep;
  y -= engine::Input::GetAxis("Mouse Y") * ySpeed * kOrbitStep;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quat R = engine::math::FromEuler({y, x, 0.0f});
  _stats.distance = engine::math::Clamp(_stats.distance - engine::Input::GetAxis("Mouse ScrollWheel") * 5.0f,
                                        _stats.distanceMin, _stats.distanceMax);
  const engine::Vec3 wanted =
      R * engine::Vec3(0.0f, _stats.height, -_stats.distance) + t->transform().drawnPosition();
  transform().SetRotation(R);
  // Covers a share of the remaining gap: with CamSpeed 10 and a 0.02 s frame, one fifth.
  transform().SetPosition(
      engine::math::Lerp(transform().position(), wanted, CamSpeed * engine::Time::deltaTime()));
}

void MouseOrbitImproved::Fields(engine::FieldList& f) {
  f.Add("target", target);
  _stats.Fields(f, "_stats.");
  f.Add("xSpeed", xSpeed);
  f.Add("ySpeed", ySpeed);
  f.Add("yMinLimit", yMinLimit);
  f.Add("yMaxLimit", yMaxLimit);
  f.Add("CamSpeed", CamSpeed);
  f.Add("FO", FO);
}
