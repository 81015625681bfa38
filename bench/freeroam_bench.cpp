// Free roam at its full population: the real level scene in free-roam mode (every
// animal of data/levels.toml's free-roam world, the navigation mesh, the physics of the
// shared world) with the lion running loops through the herds, at the 0.02 s step.
//   BM_FreeRoamFrame           one whole frame of exactly one fixed step
//   BM_FreeRoamDecisions       the animals' fixed-step decisions alone
//   BM_FreeRoamPhysicsAndCrowd the scene services' step alone (crowd, then physics),
//                              with the lion as the crowd's focus
//   BM_FreeRoamFixedStep/N     one whole fixed step (every FixedUpdate: the animals'
//                              decisions, the lion, then crowd and physics) with the
//                              world's herds grown to N animals; timed from the first
//                              FixedUpdate to the end of the physics step, inside
//                              real frames
// Each reports the animals in play and heap allocations per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/animals/Brask_Health.h"
#include "game/animals/EnemyAI.h"
#include "game/level/GameManager.h"
#include "game/lion/BlendTreeController.h"
#include "game/state/GameStatics.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneService.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationService.h"
#include "platform/prefs/PrefStore.h"
#include "scenes/level/LevelScene.h"
#include "scenes/prefabs/AnimalData.h"
#include "scenes/prefabs/AnimalPrefab.h"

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

  // `beforeLevel` runs on the fresh runtime before the level scene loads.
  template <class F>
  bool Load(F&& beforeLevel) {
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::PrefStore::OpenInMemory();
    game::ResetGameStatics();
    engine::PrefStore::SetInt("ModeToPlay", 1);
    engine::Runtime& rt = engine::Runtime::Get();
    rt.SetDeterministic(true);
    beforeLevel();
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
  bool Load() {
    return Load([] {});
  }
  ~FreeRoam() {
    engine::Input::Reset();
    engine::Runtime::Reset();
  }
};

void Report(benchmark::State& state, const FreeRoam& world, long before, long steps) {
  // Read before the counters below allocate their own entries.
  const long allocations = gAllocations.load() - before;
  state.counters["animals"] = static_cast<double>(world.animals.size());
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(steps, 1L)));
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

// The clock of one fixed step: started by the first FixedUpdate of the frame (the
// component is made before the level, so it comes first), then read by scene services
// stepping before the crowd, between the crowd and physics, and after physics.
struct StepClock {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start{}, crowd{}, physics{}, end{};
  bool stepped = false;
};
StepClock gStepClock;

struct StepClockStart : engine::Component {
  void FixedUpdate() override { gStepClock.start = StepClock::Clock::now(); }
};

// Reads the clock into `mark` at its place among the services (navigation steps at
// -10, physics at 100).
template <StepClock::Clock::time_point StepClock::*mark, int order>
class StepClockMark : public engine::SceneService {
 public:
  explicit StepClockMark(engine::Scene& scene) : SceneService(scene) {}
  void FixedStep(float) override {
    gStepClock.*mark = StepClock::Clock::now();
    gStepClock.stepped = true;
  }
  int Order() const override { return order; }
};

double Seconds(StepClock::Clock::time_point from, StepClock::Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Grows the free roam's animals to `total`: the kinds of data/animals.toml in turn
// (small prey left out), spread evenly over the walkable world (a low-discrepancy
// sequence over the terrain, each point moved onto the navigation mesh), so about one
// in thirty stands within the crowd's near radius of the lion, as in the world's own
// herds.
bool GrowHerds(FreeRoam& world, int total) {
  const int have = static_cast<int>(world.animals.size());
  if (total <= have) return true;
  const scenes::prefabs::AnimalDataResult kinds =
      scenes::prefabs::LoadAnimals(std::string(PROWL_SOURCE_DIR) + "/data/animals.toml");
  std::vector<const scenes::prefabs::AnimalSpec*> herdKinds;
  for (const auto& k : kinds.animals) {
    if (k.tag == "Enemy") herdKinds.push_back(&k);
  }
  auto* nav = world.scene->FindService<engine::NavigationService>();
  if (!kinds.ok() || herdKinds.empty() || !nav || !nav->navMesh()) return false;
  const engine::TerrainData& ground = nav->navMesh()->ground();
  engine::Entity* herds = world.animals[0]->entity().parent();
  int added = 0;
  for (int i = 0; added < total - have && i < 20 * total; ++i) {
    // The plastic-number sequence: even cover without clumps.
    const double u = std::fmod(0.5 + 0.7548776662 * (i + 1), 1.0),
                 v = std::fmod(0.5 + 0.5698402910 * (i + 1), 1.0);
    const engine::Vec3 p = ground.origin + engine::Vec3(static_cast<float>(u) * ground.sizeX(), 0.0f,
                                                        static_cast<float>(v) * ground.sizeZ());
    const auto at = nav->FindNearestPoint(p, 3.0f);
    if (!at) continue;
    const auto& kind = *herdKinds[static_cast<size_t>(added) % herdKinds.size()];
    const auto parts = scenes::prefabs::BuildAnimal(*world.scene, kind, herds, *at,
                                                    std::fmod(137.5f * static_cast<float>(added), 360.0f),
                                                    "Newcomer" + std::to_string(added + 1));
    world.animals.push_back(parts.ai);
    ++added;
  }
  // Everyone awake, started and on a path; the lion takes no harm meanwhile.
  engine::Runtime& rt = engine::Runtime::Get();
  for (int i = 0; i < 300; ++i) {
    if (Brask_Health* h = BlendTreeController::Instance->GetComponent<Brask_Health>())
      h->HitPoints = h->MaxHitPoints;
    rt.RunFrame(kStep);
  }
  return true;
}

void BM_FreeRoamFixedStep(benchmark::State& state) {
  FreeRoam world;
  const bool loaded = world.Load([] {
    engine::Scene& keep = engine::Runtime::Get().scenes().persistentScene();
    keep.CreateEntity("StepClock").AddComponent<StepClockStart>();
  });
  if (!loaded) return state.SkipWithError("free roam did not start");
  world.scene->Service<StepClockMark<&StepClock::crowd, -100>>();
  world.scene->Service<StepClockMark<&StepClock::physics, 50>>();
  world.scene->Service<StepClockMark<&StepClock::end, 500>>();
  double decisions = 0.0, crowd = 0.0, physics = 0.0;
  if (!GrowHerds(world, static_cast<int>(state.range(0)))) return state.SkipWithError("no herds to grow");
  engine::Runtime& rt = engine::Runtime::Get();
  auto* nav = world.scene->FindService<engine::NavigationService>();
  Brask_Health* lionHealth = BlendTreeController::Instance->GetComponent<Brask_Health>();
  const long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    if (lionHealth) lionHealth->HitPoints = lionHealth->MaxHitPoints;
    gStepClock.stepped = false;
    rt.RunFrame(kStep);
    if (!gStepClock.stepped) return state.SkipWithError("a frame without its fixed step");
    const StepClock& c = gStepClock;
    state.SetIterationTime(Seconds(c.start, c.end));
    decisions += Seconds(c.start, c.crowd);
    crowd += Seconds(c.crowd, c.physics);
    physics += Seconds(c.physics, c.end);
    ++steps;
  }
  Report(state, world, before, steps);
  // The step's parts, microseconds: every FixedUpdate, the crowd, physics.
  const double perStep = 1e6 / static_cast<double>(std::max(steps, 1L));
  state.counters["us_decisions"] = decisions * perStep;
  state.counters["us_crowd"] = crowd * perStep;
  state.counters["us_physics"] = physics * perStep;
  if (nav) {
    state.counters["crowd_agents"] = static_cast<double>(nav->crowdAgentCount());
    state.counters["far_agents"] = static_cast<double>(nav->farAgentCount());
  }
}
BENCHMARK(BM_FreeRoamFixedStep)->Arg(73)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
