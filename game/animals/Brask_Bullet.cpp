/*
 * Turns a trigger contact into a push and damage. Start copies both damage figures from their
 * statics, and OnTriggerEnter pushes whatever has a physics body before it looks for a health, so
 * the two effects do not depend on each other.
 */
#include "game/animals/Brask_Bullet.h"

#include "game/animals/Brask_Health.h"
#include "game/animals/EnemyAI.h"
#include "game/lion/BlendTreeController.h"
#include "platform/physics/PhysicsBody.h"

void Brask_Bullet::Start() {
  Damage = static_cast<float>(EnemyAI::CurrentPlayerDamage);
  DamageToEnemy = static_cast<float>(BlendTreeController::CurrentLionDamage);
}

void Brask_Bullet::OnTriggerEnter(engine::Entity& other) {
  // With Damage 5 the force is 50 along the box's forward axis; an entity without a body is not
  // pushed.
  if (auto* body = other.GetComponent<engine::PhysicsBody>())
    body->AddForce(transform().forward() * (Damage * 10.0f));

  // An animal's own strike box is tagged "Enemy" too: it must not hurt the herd.
  if (other.CompareTag("Enemy") && !entity().CompareTag("Enemy")) {
    if (auto* health = other.GetComponent<Brask_Health>()) {
      health->ApplyDamage(DamageToEnemy, engine::Ref<engine::Entity>(&entity()));
      if (auto* fx = _particle.Get()) fx->Play();
    }
  }
  if (other.CompareTag("Player")) {
    if (auto* health = other.GetComponent<Brask_Health>()) {
      health->ApplyDamage(Damage, engine::Ref<engine::Entity>(&entity()));
      if (auto* fx = _particle.Get()) fx->Play();
    }
  }
}

void Brask_Bullet::Fields(engine::FieldList& f) {
  f.Add("Damage", Damage);
  f.Add("DamageToEnemy", DamageToEnemy);
}
