// TEMPORARY: empty bodies so the game links until GameTutorial's own are written.
// Remove this file as soon as game/hud/GameTutorial.cpp defines these operations.
#include "game/hud/GameTutorial.h"

void GameTutorial::TurnOnSecondTrigger() {}
void GameTutorial::TurnOnThirdTrigger() {}
void GameTutorial::ON3rdTriggerEnter() {}
void GameTutorial::FlyTrigger1st() {}
void GameTutorial::FlyTrigger2nd() {}
void GameTutorial::FlyTrigger3rd() {}
void GameTutorial::ONTutorialCompleteTrigger() {}
