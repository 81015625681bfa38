// Brask_Bullet: a damage box (the lion's claw and fire boxes, an animal's strike box).
// Whatever enters it is pushed along the box's forward axis; an "Enemy" takes the
// lion's damage unless the box is an animal's own, a "Player" takes the animals'.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleEffect.h"

class Brask_Bullet : public engine::Component {
 public:
  float Damage = 0;  // dealt to "Player"; also the strength of the push

  engine::Ref<engine::ParticleEffect> _particle;  // hit effect, optional

  // Both damages are taken once, when the box is first switched on, so a box keeps
  // the values of its first activation.
  void Start() override;
  void OnTriggerEnter(engine::Entity& other) override;
  void Fields(engine::FieldList& f) override;

  float damageToEnemy() const { return DamageToEnemy; }

 private:
  float DamageToEnemy = 0;  // dealt to "Enemy"
};
