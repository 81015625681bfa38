// Navigation costs on a full-size world (400 m x 400 m, 1 m samples, a few hundred
// obstacles, a lake and a cave): building the mesh, single path queries, and the crowd
// step with 1,000 agents — walking (steered fully, or with the far level of detail
// around a focus point), and all asking for paths at the same moment.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationService.h"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

engine::TerrainData MakeWorld() {
  engine::TerrainData t;
  t.samplesX = 401;
  t.samplesZ = 401;
  t.cellSize = 1.0f;
  t.origin = {-200, 0, -200};
  t.heights.resize(401 * 401);
  for (int z = 0; z < 401; ++z) {
    for (int x = 0; x < 401; ++x) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      float h = 6.0f * std::sin(fx / 37.0f) * std::cos(fz / 23.0f) + 2.5f * std::sin((fx + fz) / 15.0f);
      // A lake basin north-east of the centre.
      const float d = std::hypot(fx - 300.0f, fz - 300.0f);
      if (d < 45.0f) h -= 12.0f * (1.0f - d / 45.0f);
      t.heights[static_cast<size_t>(z * 401 + x)] = h;
    }
  }
  t.waterLevel = -5.0f;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-195.0f, 195.0f), unit(0.0f, 1.0f);
  for (int i = 0; i < 320; ++i) {
    engine::Obstacle o;
    const float x = pos(rng), z = pos(rng);
    const bool tree = i < 240;
    o.shape = tree ? engine::Obstacle::Shape::Cylinder : engine::Obstacle::Shape::Box;
    o.center = {x, t.HeightAt(x, z), z};
    o.halfExtents = tree ? Vec3(0.3f + 0.4f * unit(rng), 5.0f, 0.3f + 0.4f * unit(rng))
                         : Vec3(0.5f + 2.5f * unit(rng), 0.5f + 1.5f * unit(rng), 0.5f + 2.5f * unit(rng));
    o.yawDegrees = 360.0f * unit(rng);
    o.kind = tree ? "tree" : "rock";
    t.obstacles.push_back(o);
  }
  engine::Obstacle cave;
  cave.shape = engine::Obstacle::Shape::Box;
  cave.center = {-150, t.HeightAt(-150, -150), -150};
  cave.halfExtents = {8, 4, 6};
  cave.kind = "cave";
  t.obstacles.push_back(cave);
  return t;
}

const engine::TerrainData& World() {
  static const engine::TerrainData world = MakeWorld();
  return world;
}

std::shared_ptr<engine::NavMeshData> WorldMesh() {
  static std::shared_ptr<engine::NavMeshData> mesh = engine::NavMeshBuilder::Build(World());
  return mesh;
}

engine::Scene& LoadScene(std::function<void(engine::Scene&)> build) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  rt.scenes().Register(
      0, {"bench", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
  rt.scenes().LoadSceneImmediately(0);
  return *rt.scenes().activeScene();
}

Vec3 RandomGround(std::mt19937& rng, float range = 190.0f) {
  std::uniform_real_distribution<float> d(-range, range);
  const float x = d(rng), z = d(rng);
  return {x, World().HeightAt(x, z), z};
}

void BM_NavMeshBuild(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  engine::NavMeshBuildSettings settings;
  settings.threads = static_cast<int>(state.range(0));
  int polys = 0;
  for (auto _ : state) {
    engine::LoadProgress progress;
    auto mesh = engine::NavMeshBuilder::Build(World(), settings, progress, "bench world");
    polys = mesh ? mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 queries between random points of the world; median and 95th percentile.
void BM_PathQuery(benchmark::State& state) {
  engine::Scene& scene = LoadScene([](engine::Scene&) {});
  auto& nav = scene.Service<engine::NavigationService>();
  nav.SetNavMesh(WorldMesh());
  std::mt19937 rng(11);
  std::vector<std::pair<Vec3, Vec3>> pairs;
  while (pairs.size() < 1000) {
    auto a = nav.FindNearestPoint(RandomGround(rng), 5.0f);
    auto b = nav.FindNearestPoint(RandomGround(rng), 5.0f);
    if (a && b) pairs.emplace_back(*a, *b);
  }
  std::vector<Vec3> corners;
  corners.reserve(512);
  std::vector<double> micros;
  micros.reserve(pairs.size());
  int found = 0;
  for (auto _ : state) {
    micros.clear();
    found = 0;
    for (const auto& [a, b] : pairs) {
      const auto t0 = Clock::now();
      found += nav.CalculatePath(a, b, corners) ? 1 : 0;
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p95_us"] = micros[micros.size() * 95 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["found"] = found;
  engine::Runtime::Reset();
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Herd {
  engine::Scene* scene = nullptr;
  engine::NavigationService* nav = nullptr;
  std::vector<engine::NavigationAgent*> agents;
};

Herd MakeHerd(int count, std::mt19937& rng) {
  // A few random spots are in the lake or a rock; their warnings are expected here.
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  Herd h;
  h.scene = &LoadScene([&](engine::Scene& s) {
    auto& nav = s.Service<engine::NavigationService>();
    nav.SetNavMesh(WorldMesh());
    for (int i = 0; i < count; ++i) {
      engine::Entity& e = s.CreateEntity("Animal");
      e.transform().SetPosition(RandomGround(rng));
      h.agents.push_back(&e.AddComponent<engine::NavigationAgent>());
    }
  });
  h.nav = &h.scene->Service<engine::NavigationService>();
  return h;
}

// Wander: each agent walks to a point up to 50 m away and picks a new one on arrival.
void Retarget(Herd& h, std::mt19937& rng, bool all) {
  std::uniform_real_distribution<float> d(-50.0f, 50.0f);
  for (engine::NavigationAgent* a : h.agents) {
    if (!all && !a->arrived()) continue;
    const Vec3 p = a->transform().position();
    a->SetDestination({p.x + d(rng), p.y, p.z + d(rng)});
  }
}

void CrowdStep(Herd& h, bool focus) {
  if (focus) h.nav->AddFocus({0.0f, 0.0f, 0.0f});
  h.nav->FixedStep(engine::Time::kFixedDeltaTime);
}

// The same, apart so that a profiler can count the measured steps alone.
[[gnu::noinline]] void MeasuredCrowdStep(Herd& h, bool focus) { CrowdStep(h, focus); }

// Arg 0: every agent steered fully; arg N: with a focus point at the world's centre
// (the player), so agents beyond the near radius are stepped every N steps.
void BM_CrowdStep1000(benchmark::State& state) {
  const bool lod = state.range(0) != 0;
  std::mt19937 rng(3);
  Herd h = MakeHerd(1000, rng);
  if (lod) h.nav->SetLevelOfDetail(h.nav->nearRadius(), static_cast<int>(state.range(0)));
  Retarget(h, rng, true);
  for (int i = 0; i < 150; ++i) CrowdStep(h, lod);  // requests served, walking
  int steps = 0;
  for (auto _ : state) {
    MeasuredCrowdStep(h, lod);
    if (++steps % 50 == 0) {
      state.PauseTiming();
      Retarget(h, rng, false);
      state.ResumeTiming();
    }
  }
  state.counters["agents_on_mesh"] = h.nav->crowdAgentCount();
  state.counters["far_agents"] = h.nav->farAgentCount();
  engine::Runtime::Reset();
}
BENCHMARK(BM_CrowdStep1000)
    ->ArgName("farStride")
    ->Arg(0)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// All 1,000 agents ask for a new destination at the same moment: the worst step after.
void BM_CrowdBurst1000(benchmark::State& state) {
  std::mt19937 rng(5);
  Herd h = MakeHerd(1000, rng);
  double worst = 0, total = 0;
  int steps = 0;
  for (auto _ : state) {
    Retarget(h, rng, true);
    for (int i = 0; i < 100; ++i) {
      const auto t0 = Clock::now();
      h.nav->FixedStep(engine::Time::kFixedDeltaTime);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      worst = std::max(worst, ms);
      total += ms;
      ++steps;
    }
  }
  state.counters["worst_step_ms"] = worst;
  state.counters["mean_step_ms"] = total / steps;
  engine::Runtime::Reset();
}
BENCHMARK(BM_CrowdBurst1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
