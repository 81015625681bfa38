#include "game/animals/Brask_Health.h"

#include "game/state/SceneRefs.h"

void Brask_Health::Awake() { HitPoints = MaxHitPoints; }

void Brask_Health::ApplyDamage(float Damage, engine::Ref<engine::Entity> /*_sender*/) {
  if (HitPoints > 0 && !isdead) {
    HitPoints -= Damage;
    OnDamageTaken.Invoke(*this);
  }
  // A separate test: a health already at zero that never died dies on the next blow.
  if (HitPoints <= 0 && !isdead) Die();
}

void Brask_Health::Die() {
  isdead = true;
  OnDeath.Invoke(*this);
  refs::Show(DeathObject, true);
}

void Brask_Health::Fields(engine::FieldList& f) {
  f.Add("HitPoints", HitPoints);
  f.Add("MaxHitPoints", MaxHitPoints);
  f.Add("isdead", isdead);
  f.Add("DeathObject", DeathObject);
}
