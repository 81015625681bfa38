// Start-up of a crowd: a scene of N animals (the real prefab, every kind of
// data/animals.toml in turn) with the lion made last, so a search of the whole scene
// for it would visit every animal's body first. Timed: building the scene and its first
// frame, in which every animal awakes and starts.
#include <benchmark/benchmark.h>

#include <string>

#include "game/state/GameStatics.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "scenes/prefabs/AnimalData.h"
#include "scenes/prefabs/AnimalPrefab.h"

namespace {

void BM_AnimalsStart(benchmark::State& state) {
  const scenes::prefabs::AnimalDataResult animals =
      scenes::prefabs::LoadAnimals(std::string(PROWL_SOURCE_DIR) + "/data/animals.toml");
  if (!animals.ok() || animals.animals.empty()) return state.SkipWithError("no animals");
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runtime::Reset();
    engine::PrefStore::OpenInMemory();
    game::ResetGameStatics();
    engine::Runtime& rt = engine::Runtime::Get();
    rt.SetDeterministic(true);
    rt.scenes().Register(
        3, {"Crowd", nullptr, [&](engine::Scene& scene, const std::shared_ptr<void>&) {
              engine::Entity& herd = scene.CreateEntity("Herd");
              for (int i = 0; i < count; ++i) {
                const auto& spec = animals.animals[static_cast<size_t>(i) % animals.animals.size()];
                const engine::Vec3 at(static_cast<float>(i % 60) * 3.0f, 0.0f,
                                      static_cast<float>(i / 60) * 3.0f);
                scenes::prefabs::BuildAnimal(scene, spec, &herd, at, 0.0f, spec.name + std::to_string(i));
              }
              scene.CreateEntity("Lion").SetTag("Player");
            }});
    state.ResumeTiming();
    rt.scenes().LoadSceneImmediately(3);
    rt.RunFrame(engine::Time::kFixedDeltaTime);
  }
  state.counters["animals"] = count;
  engine::Runtime::Reset();
}
BENCHMARK(BM_AnimalsStart)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
