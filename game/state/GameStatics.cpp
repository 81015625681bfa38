#include "game/state/GameStatics.h"

#include <type_traits>

#include "game/animals/EnemyAI.h"
#include "game/frontend/AvatarsSel.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameTutorial.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelObjectivesChecker.h"
#include "game/level/TimeManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/lion/TriggerCheck.h"
#include "platform/core/EngineContext.h"
#include "platform/core/StaticRegistry.h"

namespace game {

namespace {

// One carried static: its script name (none for singleton slots, which scripts reach
// through their objects) and how to register it and put it back to its start value.
struct CarriedStatic {
  const char* name;
  void (*add)(engine::FieldList& fields, const char* name);
  void (*reset)();
};

template <auto* Value>
constexpr CarriedStatic Carried(const char* name) {
  return {name, [](engine::FieldList& f, const char* n) { f.Add(n, *Value); },
          [] { *Value = std::remove_reference_t<decltype(*Value)>{}; }};
}

template <auto* Slot>
constexpr CarriedStatic Singleton() {
  return {nullptr, nullptr, [] { Slot->Reset(); }};
}

// Every value that outlives a scene, each once; all start at zero, false or empty.
constexpr CarriedStatic kCarried[] = {
    Carried<&MainMenu::levelNumber>("MainMenu.levelNumber"),
    Carried<&MainMenu::selectedPlayer>("MainMenu.selectedPlayer"),
    Carried<&GameManager::EnemyKilled>("GameManager.EnemyKilled"),
    Carried<&TimeManager::TotalTime>("TimeManager.TotalTime"),
    Carried<&TimeManager::IstimeStart>("TimeManager.IstimeStart"),
    Carried<&TimeManager::RemainingTime>("TimeManager.RemainingTime"),
    Carried<&EnemyAI::Dead>("EnemyAI.Dead"),
    Carried<&EnemyAI::CurrentPlayerDamage>("EnemyAI.CurrentPlayerDamage"),
    Carried<&BlendTreeController::CurrentLionDamage>("BlendTreeController.CurrentLionDamage"),
    Carried<&AvatarsSel::selectedAvatar>("AvatarsSel.selectedAvatar"),
    Carried<&TriggerCheck::DeadAnimal>("TriggerCheck.DeadAnimal"),
    Carried<&TriggerCheck::FoodCollider>("TriggerCheck.FoodCollider"),
    Singleton<&MainMenu::instance>(),
    Singleton<&GameManager::instance>(),
    Singleton<&BlendTreeController::Instance>(),
    Singleton<&GameUIManager::Instance>(),
    Singleton<&GameTutorial::Instance>(),
    Singleton<&LevelObjectivesChecker::Instance>(),
};

}  // namespace

void RegisterGameStatics() {
  engine::FieldList& f = engine::StaticRegistry::Fields();
  if (f.Find(kCarried[0].name)) return;
  for (const CarriedStatic& c : kCarried) {
    if (c.name) c.add(f, c.name);
  }
  // A new engine context is a new run: it starts from the start values.
  engine::EngineContext::AddResetHook(&ResetGameStatics);
}

void ResetGameStatics() {
  for (const CarriedStatic& c : kCarried) c.reset();
}

}  // namespace game
