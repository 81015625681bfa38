// Audio costs: one device buffer mixed with many voices (what the callback spends),
// and making each batch of synthesised clips (what start-up spends on its workers).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectGenerator.h"
#include "platform/audio/MusicGenerator.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {

// Times one mix call with range(0) voices playing at once; building the scene, clip and sources
// stays outside the timed loop.
void BM_MixDeviceBuffer(benchmark::State& state) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  rt.scenes().Register(0, {"bench", nullptr, [](engine::Scene&, const std::shared_ptr<void>&) {}});
  rt.scenes().LoadSceneImmediately(0);
  engine::Scene& scene = *rt.scenes().activeScene();
  auto clip = engine::AudioClip::Create("noise", std::vector<float>(44100 * 4, 0.01f));
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    auto& src = scene.CreateEntity("Voice").AddComponent<engine::AudioSource>();
    src.SetClip(clip);
    // Looping keeps voices from running out of clip over a long run, which would leave later mixes
    // with less to do.
    src.SetLoop(true);
    // Pitch climbs by 0.01 per voice, from 0.80 to 1.43 with 64 voices, so the voices go through
    // the shared clip at different rates.
    src.SetPitch(0.8f + 0.01f * static_cast<float>(i));
    src.Play();
  }
  std::vector<float> out;
  for (auto _ : state) {
    engine::AudioSystem::Get().MixForTest(512, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
  engine::AudioSystem::Get().StopAll();
  engine::Runtime::Reset();
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// One iteration makes all three clips, so the reported time is for the batch. DoNotOptimize keeps
// the unused results from being discarded.
void BM_MakeEffects(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::EffectGenerator::Roar());
    benchmark::DoNotOptimize(engine::EffectGenerator::WinJingle());
    benchmark::DoNotOptimize(engine::EffectGenerator::Fireworks());
  }
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMillisecond);

// Each theme has its own benchmark, so its time can be read apart from the other's.
void BM_MakeMenuTheme(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::MusicGenerator::MenuTheme());
}
BENCHMARK(BM_MakeMenuTheme)->Unit(benchmark::kMillisecond);

void BM_MakeAdventureTheme(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::MusicGenerator::AdventureTheme());
}
BENCHMARK(BM_MakeAdventureTheme)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
