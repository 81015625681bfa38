// Engine core costs: component dispatch, waiting and resuming sequences, preference writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"

namespace {

struct Ticker : engine::Component {
  int n = 0;
  void Update() override { ++n; }
  void FixedUpdate() override { ++n; }
};

struct Sleeper : engine::Component {
  engine::TimedSequence Loop(double period) {
    for (;;) co_await engine::WaitForSeconds(period);
  }
  engine::TimedSequence Wait(double s) { co_await engine::WaitForSeconds(s); }
};

void BuildScene(std::function<void(engine::Scene&)> build) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  rt.scenes().Register(
      0, {"bench", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
  rt.scenes().LoadSceneImmediately(0);
}

// One frame of 0.02 s runs exactly one FixedUpdate and one Update per component.
void BM_Dispatch10kComponents(benchmark::State& state) {
  BuildScene([](engine::Scene& s) {
    for (int i = 0; i < 10000; ++i) s.CreateEntity("e").AddComponent<Ticker>();
  });
  auto& rt = engine::Runtime::Get();
  rt.RunFrame(0.02);
  for (auto _ : state) rt.RunFrame(0.02);
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 20000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_Dispatch10kComponents)->Unit(benchmark::kMicrosecond);

// 100,000 sequences waiting far in the future: a frame should cost nothing for them.
void BM_Frame100kWaitingSequences(benchmark::State& state) {
  Sleeper* sl = nullptr;
  BuildScene([&](engine::Scene& s) { sl = &s.CreateEntity("s").AddComponent<Sleeper>(); });
  for (int i = 0; i < 100000; ++i) sl->StartCoroutine(sl->Wait(1e9));
  auto& rt = engine::Runtime::Get();
  for (auto _ : state) rt.RunFrame(1.0 / 60.0);
  engine::Runtime::Reset();
}
BENCHMARK(BM_Frame100kWaitingSequences)->Unit(benchmark::kMicrosecond);

// 100,000 sequences that all wake every frame: the cost per resume.
void BM_Resume100kSequences(benchmark::State& state) {
  Sleeper* sl = nullptr;
  BuildScene([&](engine::Scene& s) { sl = &s.CreateEntity("s").AddComponent<Sleeper>(); });
  for (int i = 0; i < 100000; ++i) sl->StartCoroutine(sl->Loop(0.0));
  auto& rt = engine::Runtime::Get();
  rt.RunFrame(1.0 / 60.0);
  for (auto _ : state) rt.RunFrame(1.0 / 60.0);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 100000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_Resume100kSequences)->Unit(benchmark::kMillisecond);

void BM_PrefWrite(benchmark::State& state) {
  char templ[] = "/tmp/prowl-bench-XXXXXX";
  const std::string dir = mkdtemp(templ);
  engine::PrefStore::Open(dir + "/prefs.sqlite3");
  int i = 0;
  for (auto _ : state) engine::PrefStore::SetInt("coins", ++i);
  engine::PrefStore::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
