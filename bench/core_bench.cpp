// Engine core costs: component dispatch, world transforms of posed creatures, waiting
// and resuming sequences, preference writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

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
void BM_DispatchComponents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BuildScene([n](engine::Scene& s) {
    for (int i = 0; i < n; ++i) s.CreateEntity("e").AddComponent<Ticker>();
  });
  auto& rt = engine::Runtime::Get();
  rt.RunFrame(0.02);
  for (auto _ : state) rt.RunFrame(0.02);
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2 * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_DispatchComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor dispatch is measured against: the same components, built the same way,
// called from a plain list with the live check, FixedUpdate then Update.
void BM_PlainCheckedVirtualLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<engine::Component*> all;
  BuildScene([&](engine::Scene& s) {
    for (int i = 0; i < n; ++i) all.push_back(&s.CreateEntity("e").AddComponent<Ticker>());
  });
  for (auto _ : state) {
    for (engine::Component* c : all) {
      if (c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (engine::Component* c : all) {
      if (c->isActiveAndEnabled()) c->Update();
    }
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2 * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_PlainCheckedVirtualLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

struct Idle : engine::Component {};

// A level-like scene: of 100,000 components a quarter are live tickers; the rest sit on
// inactive worlds or have no per-step hooks. A frame should cost only the live quarter.
void BM_DispatchMostlyIdle(benchmark::State& state) {
  BuildScene([](engine::Scene& s) {
    engine::Entity& inactiveWorld = s.CreateEntity("world");
    inactiveWorld.SetActive(false);
    for (int i = 0; i < 25000; ++i) {
      s.CreateEntity("live").AddComponent<Ticker>();
      s.CreateEntity("idle").AddComponent<Idle>();
      s.CreateEntity("parked", &inactiveWorld).AddComponent<Ticker>();
      s.CreateEntity("parked", &inactiveWorld).AddComponent<Idle>();
    }
  });
  auto& rt = engine::Runtime::Get();
  rt.RunFrame(0.02);
  for (auto _ : state) rt.RunFrame(0.02);
  engine::Runtime::Reset();
}
BENCHMARK(BM_DispatchMostlyIdle)->Unit(benchmark::kMicrosecond);

// A creature-like hierarchy: a root, a spine of four, a head, four legs of three bones
// and a tail of three; each bone carries one mesh part child (2 per bone, 32 in all).
void BuildCreature(engine::Scene& s, std::vector<engine::Transform*>& bones,
                   std::vector<engine::Transform*>& parts, float x) {
  engine::Entity& root = s.CreateEntity("creature");
  root.transform().SetPosition({x, 0, 0});
  auto bone = [&](engine::Entity* parent, engine::Vec3 offset) {
    engine::Entity& b = s.CreateEntity("bone", parent);
    b.transform().SetLocalPosition(offset);
    bones.push_back(&b.transform());
    engine::Entity& part = s.CreateEntity("part", &b);
    part.transform().SetLocalScale({0.3f, 0.2f, 0.5f});
    parts.push_back(&part.transform());
    return &b;
  };
  engine::Entity* spine = &root;
  for (int i = 0; i < 4; ++i) spine = bone(spine, {0, i == 0 ? 1.0f : 0.0f, 0.4f});
  bone(spine, {0, 0.2f, 0.3f});
  for (int leg = 0; leg < 4; ++leg) {
    engine::Entity* b = &root;
    for (int i = 0; i < 3; ++i) b = bone(b, {leg % 2 ? 0.3f : -0.3f, -0.3f, leg < 2 ? 0.5f : -0.5f});
  }
  engine::Entity* tail = &root;
  for (int i = 0; i < 3; ++i) tail = bone(tail, {0, 0, -0.3f});
}

// Each frame every creature walks and every bone is re-posed (as the animator does),
// then the renderer reads every mesh part's world matrix and the game reads each
// root's forward. With cached transforms each matrix is composed once, top-down.
void BM_PosedPartMatrices(benchmark::State& state) {
  const int creatures = static_cast<int>(state.range(0));
  std::vector<engine::Transform*> roots, bones, parts;
  BuildScene([&](engine::Scene& s) {
    for (int i = 0; i < creatures; ++i) {
      BuildCreature(s, bones, parts, static_cast<float>(i));
      roots.push_back(&s.roots().back()->transform());
    }
  });
  // Two alternating poses, so posing costs little next to composing.
  const engine::Quat poses[2] = {engine::math::FromEuler({20, 0, 0}), engine::math::FromEuler({-20, 5, 0})};
  int frame = 0;
  float sink = 0.0f;
  for (auto _ : state) {
    ++frame;
    for (engine::Transform* r : roots) r->Translate({0, 0, 0.05f});
    for (size_t i = 0; i < bones.size(); ++i) bones[i]->SetLocalRotation(poses[(i + frame) % 2]);
    for (engine::Transform* r : roots) sink += r->forward().x;
    for (engine::Transform* p : parts) sink += p->localToWorld()[3][0];
  }
  benchmark::DoNotOptimize(sink);
  state.counters["parts"] = static_cast<double>(parts.size());
  state.counters["ns_per_part"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(parts.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_PosedPartMatrices)->Arg(73)->Unit(benchmark::kMicrosecond);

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
