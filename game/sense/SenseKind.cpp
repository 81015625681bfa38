#include "game/sense/SenseKind.h"

#include "game/animals/Brask_Health.h"
#include "game/animals/EnemyAI.h"
#include "game/hud/GameTutorial.h"
#include "game/level/LevelObjectivesChecker.h"
#include "platform/core/Entity.h"

SenseKind ClassifyForSense(const SenseFacts& f) {
  if (f.dead) return SenseKind::None;
  if (f.companion) return SenseKind::Target;
  if (!f.animal) return SenseKind::None;
  // A named wild animal is still the one to find: the task colour wins.
  if (f.named) return SenseKind::Target;
  return f.wild ? SenseKind::Wild : SenseKind::Prey;
}

SenseFacts SenseFactsOf(const engine::Entity& creature) {
  SenseFacts f;
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  const bool levelTask = checker && checker->isActiveAndEnabled();
  if (levelTask) {
    f.companion = checker->Mate.Get() == &creature || checker->CuB.Get() == &creature;
  }
  if (const Brask_Health* health = creature.GetComponent<Brask_Health>()) {
    f.dead = health->isdead || health->HitPoints <= 0.0f;
  }
  const EnemyAI* ai = creature.GetComponent<EnemyAI>();
  if (ai) {
    f.animal = true;
    f.wild = ai->WildAnimal;
    f.dead = f.dead || ai->_currentState == EnemyAI::enemyStates::Die;
    // Only until the named kill is made: after it the rest of the herd is plain prey.
    if (levelTask && !checker->Obj0 && !checker->EnemyNameTokill.empty()) {
      f.named = ai->EnemyNameString == checker->EnemyNameTokill;
    }
    const GameTutorial* tutorial = GameTutorial::Instance.Get();
    if (tutorial && tutorial->Goat.Get() == &creature) f.named = true;
  }
  return f;
}
