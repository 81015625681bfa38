// The lion's fixed step: one prefab lion running and turning on the stick over a
// ground volume, one frame of one fixed step per iteration (movement step, stamina,
// state machines, physics). Reports heap allocations per step, which must be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/lion/BlendTreeController.h"
#include "game/state/GameStatics.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/prefs/PrefStore.h"
#include "scenes/prefabs/LionData.h"
#include "scenes/prefabs/LionPrefab.h"

namespace {
// Starts counting before main, since static setup allocates too, so only the difference between
// two readings means anything. Atomic because operator new can run on several threads at once.
std::atomic<long> gAllocations{0};
}

// Counts every allocation of this program; the pair goes through malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++gAllocations;
  // malloc(0) may return null, which would look like a failed allocation here, so a request for 0
  // bytes asks for 1.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_LionFixedStep(benchmark::State& state) {
  engine::Runtime::Reset();
  engine::Input::Reset();
  engine::PrefStore::OpenInMemory();
  game::ResetGameStatics();
  const scenes::prefabs::LionDataResult lions =
      scenes::prefabs::LoadLions(std::string(PROWL_SOURCE_DIR) + "/data/lions.toml");
  if (!lions.ok()) {
    state.SkipWithError(lions.error.c_str());
    return;
  }
  engine::Runtime& rt = engine::Runtime::Get();
  // The builder captures by reference, so lions must stay alive for as long as the scene may be
  // built. It does, since the Reset at the end runs before it goes out of scope.
  rt.scenes().Register(0, {"bench", nullptr, [&](engine::Scene& s, const std::shared_ptr<void>&) {
                             engine::Entity& ground = s.CreateEntity("Ground");
                             ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
                             scenes::prefabs::MakeGroundVolume(ground.AddComponent<engine::TriggerVolume>(
                                 engine::Vec3(4000.0f, 1.2f, 4000.0f)));
                             scenes::prefabs::BuildLion(s, lions.lions[0], nullptr, true);
                           }});
  rt.scenes().LoadSceneImmediately(0);
  // The ground is a trigger volume, which reports overlaps but does not hold a body up, so gravity
  // goes off to keep the lion from falling during a long run.
  if (auto* body = BlendTreeController::Instance->GetComponent<engine::PhysicsBody>())
    body->useGravity = false;
  engine::Input::SetAxisOverride("Vertical", 0.8f);
  engine::Input::SetAxisOverride("Mouse X", 0.3f);
  for (int i = 0; i < 200; ++i) rt.RunFrame(engine::Time::kFixedDeltaTime);  // warm up

  // Read after the warm-up, so that buffers growing to their working size are not charged to the
  // measured steps.
  const long before = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    rt.RunFrame(engine::Time::kFixedDeltaTime);
    ++steps;
  }
  // Divided as doubles so that rare allocations still show: 5 in 1,000 steps gives 0.005, where
  // integer division would give 0.
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(steps));
  engine::Input::Reset();
  engine::Runtime::Reset();
}
BENCHMARK(BM_LionFixedStep);

}  // namespace

BENCHMARK_MAIN();
