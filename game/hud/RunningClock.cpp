/*
 * Copies TimeManager::IstimeStart to the clock's active state each frame, calling SetActive only
 * when they differ.
 */
#include "game/hud/RunningClock.h"

#include "game/level/TimeManager.h"
#include "platform/core/Entity.h"

void RunningClock::Update() {
  engine::Entity* clock = Clock.Get();
  if (clock && clock->activeSelf() != TimeManager::IstimeStart) clock->SetActive(TimeManager::IstimeStart);
}

void RunningClock::Fields(engine::FieldList& f) { f.Add("Clock", Clock); }
