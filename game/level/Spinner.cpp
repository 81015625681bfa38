/*
 * Scales the turn by frame time, keeping its speed frame-rate independent.
 */
#include "game/level/Spinner.h"

#include "platform/core/Time.h"

void Spinner::Update() { transform().RotateY(degreesPerSecond * engine::Time::deltaTime()); }
