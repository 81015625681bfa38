/*
 * Turns its entity about Y, scaled by deltaTime to suit any frame rate.
 */
#include "scenes/models/Spinner.h"

#include "platform/core/Time.h"

namespace models {

void Spinner::Update() { transform().RotateY(degreesPerSecond * engine::Time::deltaTime()); }

}  // namespace models
