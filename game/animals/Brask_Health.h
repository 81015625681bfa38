// Brask_Health: the hit points of the lion and of every animal. Damage comes from the
// damage boxes (Brask_Bullet); at zero the health dies once and for good.
#pragma once

#include "game/animals/HealthEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class Brask_Health : public engine::Component {
 public:
  float HitPoints = 100;
  float MaxHitPoints = 100;
  bool isdead = false;
  HealthEvents OnDamageTaken;               // after damage is subtracted
  HealthEvents OnDeath;                     // once, at death
  engine::Ref<engine::Entity> DeathObject;  // switched on at death, when set

  // Subtracts `Damage` while alive and dies once the hit points are gone. The sender
  // is accepted for the bindings' sake and not used.
  void ApplyDamage(float Damage, engine::Ref<engine::Entity> _sender = {});

  void Awake() override;
  void Fields(engine::FieldList& f) override;

 private:
  void Die();
};
