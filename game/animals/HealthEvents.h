// HealthEvents: what a Brask_Health raises on damage and on death. Listeners are
// attached when a scene is built (an animal's Die, the lion's OnDeath, health bars);
// each is handed the health that raised the event and may ignore it.
#pragma once

#include "platform/ui/UiEvent.h"

class Brask_Health;

class HealthEvents : public engine::UiEvent<Brask_Health&> {};
