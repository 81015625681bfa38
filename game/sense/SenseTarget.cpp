/*
 * Picks the one world position the lion should be led to. Find asks the tutorial first, and while
 * that is active its answer is final, even when it has none. Otherwise a level in its hunting
 * stage, or no active level task, leads to the best-ranked animal, and other stages defer to
 * TaskTargetArrow.
 */
#include "game/sense/SenseTarget.h"

#include "game/hud/GameTutorial.h"
#include "game/hud/TaskTargetArrow.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/sense/SenseKind.h"

namespace {

const engine::Entity* Live(const engine::Ref<engine::Entity>& r) {
  const engine::Entity* e = r.Get();
  return e && e->activeInHierarchy() ? e : nullptr;
}

}  // namespace

bool SenseTarget::Tutorial(engine::Vec3& out, bool& inTutorial) {
  const GameTutorial* t = GameTutorial::Instance.Get();
  // Reported apart from the return value, so Find can tell "no tutorial" from "a tutorial with
  // nothing to point at".
  inTutorial = t && t->isActiveAndEnabled();
  if (!inTutorial) return false;
  // A dead goat classifies as None, so the search moves on to the trigger points.
  if (const engine::Entity* goat = Live(t->Goat); goat && SenseKindOf(*goat) != SenseKind::None) {
    out = goat->transform().position();
    return true;
  }
  // The first active point in this order wins, however far away it is.
  for (const engine::Ref<engine::Entity>* point :
       {&t->Trigger1st, &t->Trigger2nd, &t->Trigger3rd, &t->FlyTrigger1, &t->FlyTrigger2, &t->FlyTrigger3,
        &t->HomeTrigger}) {
    if (const engine::Entity* e = Live(*point)) {
      out = e->transform().position();
      return true;
    }
  }
  return false;
}

bool SenseTarget::NearestQuarry(const engine::Vec3& lion,
                                const std::vector<engine::Ref<engine::Entity>>& animals, engine::Vec3& out) {
  // Rank: the named kind first, then prey, then wild animals; nearest within a rank.
  int bestRank = 0;
  float bestDistance = 0.0f;
  for (const auto& ref : animals) {
    const engine::Entity* e = Live(ref);
    if (!e) continue;
    const SenseKind kind = SenseKindOf(*e);
    const int rank = kind == SenseKind::Target ? 3
                     : kind == SenseKind::Prey ? 2
                     : kind == SenseKind::Wild ? 1
                                               : 0;
    if (rank == 0) continue;
    const engine::Vec3 d = e->transform().position() - lion;
    // Squared ground distance is enough for comparing; height is ignored.
    const float distance = d.x * d.x + d.z * d.z;
    // Rank beats distance: prey 30 m away replaces a wild animal at 5 m. The first ranked animal
    // always enters through the rank test, so the initial zero distance is never compared.
    if (rank > bestRank || (rank == bestRank && distance < bestDistance)) {
      bestRank = rank;
      bestDistance = distance;
      out = e->transform().position();
    }
  }
  return bestRank > 0;
}

bool SenseTarget::Find(const engine::Vec3& lion, const std::vector<engine::Ref<engine::Entity>>& animals,
                       engine::Vec3& out) {
  bool inTutorial = false;
  if (Tutorial(out, inTutorial)) return true;
  if (inTutorial) return false;
  const LevelObjectivesChecker* checker = LevelObjectivesChecker::Instance.Get();
  if (!checker || !checker->isActiveAndEnabled()) return NearestQuarry(lion, animals, out);
  const bool hunting = !checker->Obj1 && checker->EnemiesToKill > 0 && !Live(checker->FirstTrigger);
  if (hunting) return NearestQuarry(lion, animals, out);
  return TaskTargetArrow::CurrentTarget(out);
}
