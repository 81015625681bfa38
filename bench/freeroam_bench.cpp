// Free roam at its full population: the real level scene in free-roam mode (every
// animal of data/levels.toml's free-roam world, the navigation mesh, the physics of the
// shared world) with the lion running loops through the herds, at the 0.02 s step.
//   BM_FreeRoamFrame           one whole frame of exactly one fixed step
//   BM_FreeRoamDecisions       the animals' fixed-step decisions alone
//   BM_FreeRoamPhysicsAndCrowd the scene services' step alone (crowd, then physics),
//                              with the lion as the crowd's focus
// Each reports the animals in play and heap allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/animals/EnemyAI.h"
#include "game/level/GameManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/state/GameStatics.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneService.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationService.h"
#include "platform/prefs/PrefStore.h"
#include "scenes/level/LevelScene.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counts every allocation of this program; the pair goes through malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;

// The level scene in free roam, the panel confirmed, the lion running a wide loop;
// warmed up so every animal has started and the crowd has its paths.
struct FreeRoam {
  engine::Scene* scene = nullptr;
  std::vector<EnemyAI*> animals;

  bool Load() {
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::PrefStore::OpenInMemory();
    game::ResetGameStatics();
    engine::PrefStore::SetInt("ModeToPlay", 1);
    engine::Runtime& rt = engine::Runtime::Get();
    rt.SetDeterministic(true);
    scenes::RegisterLevelScene(rt.scenes(), std::string(PROWL_SOURCE_DIR) + "/data");
    rt.scenes().LoadSceneImmediately(scenes::kLevelSceneIndex);
    scene = rt.scenes().activeScene();
    if (!scene) return false;
    for (int i = 0; i < 150; ++i) rt.RunFrame(kStep);  // the controls come on after 2 s
    if (GameManager* gm = GameManager::instance.Get()) gm->OnfreeModeStartOkButton();
    engine::Input::SetAxisOverride("Vertical", 1.0f);
    engine::Input::SetAxisOverride("Mouse X", 0.15f);
    for (int i = 0; i < 500; ++i) rt.RunFrame(kStep);
    scene->ForEachEntity([&](engine::Entity& e) {
      if (auto* ai = e.GetComponent<EnemyAI>(); ai && e.activeInHierarchy()) animals.push_back(ai);
    });
    return BlendTreeController::Instance && !animals.empty();
  }
  ~FreeRoam() {
    engine::Input::Reset();
    engine::Runtime::Reset();
  }
};

void Report(benchmark::State& state, const FreeRoam& world, long before, long steps) {
  state.counters["animals"] = static_cast<double>(world.animals.size());
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(steps));
}

void BM_FreeRoamFrame(benchmark::State& state) {
  FreeRoam world;
  if (!world.Load()) return state.SkipWithError("free roam did not start");
  engine::Runtime& rt = engine::Runtime::Get();
  const long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    rt.RunFrame(kStep);
    ++steps;
  }
  Report(state, world, before, steps);
}
BENCHMARK(BM_FreeRoamFrame)->Unit(benchmark::kMicrosecond);

void BM_FreeRoamDecisions(benchmark::State& state) {
  FreeRoam world;
  if (!world.Load()) return state.SkipWithError("free roam did not start");
  const long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    for (EnemyAI* ai : world.animals) {
      if (ai->isActiveAndEnabled()) ai->FixedUpdate();
    }
    ++steps;
  }
  Report(state, world, before, steps);
}
BENCHMARK(BM_FreeRoamDecisions)->Unit(benchmark::kMicrosecond);

void BM_FreeRoamPhysicsAndCrowd(benchmark::State& state) {
  FreeRoam world;
  if (!world.Load()) return state.SkipWithError("free roam did not start");
  // The lion's focus, which its FixedUpdate would give the crowd each step.
  auto* nav = world.scene->FindService<engine::NavigationService>();
  const engine::Transform& lion = BlendTreeController::Instance->transform();
  const long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    if (nav) nav->AddFocus(lion.position());
    world.scene->ForEachService([](engine::SceneService& s, float dt) { s.FixedStep(dt); }, kStep);
    ++steps;
  }
  Report(state, world, before, steps);
  if (nav) {
    state.counters["crowd_agents"] = static_cast<double>(nav->crowdAgentCount());
    state.counters["far_agents"] = static_cast<double>(nav->farAgentCount());
  }
}
BENCHMARK(BM_FreeRoamPhysicsAndCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
