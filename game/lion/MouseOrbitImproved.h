// MouseOrbitImproved: an orbiting follow camera around the lion (the entity tagged
// "Player"), steered by the touch axes; its distance and height live in a CamStats.
#pragma once

#include "game/lion/CamStats.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace engine {
class PhysicsBody;
}

class MouseOrbitImproved : public engine::Component {
 public:
  engine::Ref<engine::Entity> target;  // found before the first frame
  CamStats _stats;
  float xSpeed = 120;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float CamSpeed = 10;             // position smoothing, per second
  engine::Ref<engine::Entity> FO;  // the entity tagged "Player"

  // Wraps once by a turn either way, then clamps.
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void Update() override;
  void Fields(engine::FieldList& f) override;

  float yaw() const { return x; }
  float pitch() const { return y; }

 private:
  engine::Ref<engine::PhysicsBody> _physicsBody;
  float x = 0;  // yaw, degrees
  float y = 0;  // pitch, degrees
};
