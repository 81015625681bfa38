// CreatureMachines: small animation machines for creatures that are looked at rather
// than played: a lion on show that roars on its "Roar" bool, grazing animals, and the
// tutorial's goat that stands, grazes and falls at its "Death" trigger.
#pragma once

#include "scenes/models/CreatureModel.h"

namespace engine {
class AnimationStateMachine;
class Entity;
}  // namespace engine

namespace scenes {

// Idle; while "Roar" is on it roars once, then sits proudly until "Roar" goes off.
engine::AnimationStateMachine& AddShowcaseLionMachine(engine::Entity& root,
                                                      const models::CreatureModel& model);

// Stands and grazes in turns; `phase` (0..1) staggers a herd.
engine::AnimationStateMachine& AddGrazingMachine(engine::Entity& root, const models::CreatureModel& model,
                                                 float phase = 0.0f);

// Grazing, and the trigger "Death" makes it fall and lie still.
// A carcass: held in the last pose of the same fall a killed animal makes, so every
// dead animal lies alike, on its side with its legs folded and its back up the slope.
engine::AnimationStateMachine& AddCarcassMachine(engine::Entity& root, const models::CreatureModel& model);
engine::AnimationStateMachine& AddPreyMachine(engine::Entity& root, const models::CreatureModel& model);

}  // namespace scenes
