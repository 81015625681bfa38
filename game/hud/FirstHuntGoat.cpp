/*
 * Sets maximum and current health together from the blow count and the lion's damage.
 */
#include "game/hud/FirstHuntGoat.h"

#include "game/animals/Brask_Health.h"
#include "game/lion/BlendTreeController.h"

void FirstHuntGoat::OnEnable() {
  auto* health = GetComponent<Brask_Health>();
  const int damage = BlendTreeController::CurrentLionDamage;
  // A dead goat is left as it is.
  if (!health || health->isdead || damage <= 0 || blows <= 0) return;
  // 3 blows at 20 damage give 60.
  health->MaxHitPoints = static_cast<float>(blows * damage);
  health->HitPoints = health->MaxHitPoints;
}
