#include "scenes/level/TutorialWorld.h"

#include "game/hud/GameTutorial.h"

namespace scenes {

void BuildTutorialWorld(engine::Scene& /*scene*/, const SavannaWorld& /*world*/,
                        const TutorialWorldParts& parts) {
  // The plain world is playable as it is: the tutorial's goat is the level's prey.
  if (parts.tutorial) parts.tutorial->Goat = parts.goat;
}

}  // namespace scenes
