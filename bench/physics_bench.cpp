// Physics benchmarks: one fixed step (physics and contact callbacks) of a level-sized
// world — 1,000 animals with capsule bodies and 200 trigger volumes on heightfield
// ground — and adding one more body to it. Counters report heap allocations per step
// (ours and the physics library's); a steady step should show none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerVolume.h"

namespace {
std::atomic<uint64_t> gNews{0};
}

// Counts every allocation of this program; the pair goes through malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  gNews.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Entity;
using engine::Vec3;

// Counts trigger entries, as a game dispatcher would look at them.
struct EntryCounter : engine::Component {
  int entries = 0;
  void OnTriggerEnter(Entity&) override { ++entries; }
  void OnTriggerExit(Entity&) override { --entries; }
};

struct Level {
  engine::Scene* scene = nullptr;
  engine::PhysicsWorld* world = nullptr;
  std::shared_ptr<engine::TerrainData> terrain;
  std::vector<engine::PhysicsBody*> animals;
  float time = 0.0f;

  // `kinematic`: animals moved through their transforms (navigation agents) instead
  // of by velocity.
  explicit Level(int animalCount, int volumeCount, bool kinematic) {
    engine::Runtime::Reset();
    auto& rt = engine::Runtime::Get();
    rt.scenes().Register(0, {"bench", nullptr, [](engine::Scene&, const std::shared_ptr<void>&) {}});
    rt.scenes().LoadSceneImmediately(0);
    scene = rt.scenes().activeScene();
    world = &scene->Service<engine::PhysicsWorld>();

    terrain = std::make_shared<engine::TerrainData>();
    terrain->samplesX = terrain->samplesZ = 257;
    terrain->cellSize = 2.0f;
    terrain->origin = Vec3(-256, 0, -256);
    terrain->heights.resize(257 * 257);
    for (int z = 0; z < 257; ++z) {
      for (int x = 0; x < 257; ++x) {
        terrain->heights[static_cast<size_t>(z * 257 + x)] =
            6.0f * std::sin(0.05f * static_cast<float>(x)) * std::cos(0.04f * static_cast<float>(z));
      }
    }
    Entity& ground = scene->CreateEntity("Terrain");
    ground.SetTag("Ground");
    ground.AddComponent<engine::HeightfieldCollider>(terrain);

    for (int i = 0; i < volumeCount; ++i) {
      const float x = -200.0f + static_cast<float>(i % 20) * 20.0f,
                  z = -200.0f + static_cast<float>(i / 20) * 40.0f;
      Entity& v = scene->CreateEntity("Volume");
      v.SetTag(i % 3 == 0 ? "Water" : i % 3 == 1 ? "Food" : "Home");
      v.transform().SetPosition(Vec3(x, terrain->HeightAt(x, z), z));
      v.AddComponent<engine::TriggerVolume>(Vec3(8, 6, 8));
    }
    for (int i = 0; i < animalCount; ++i) animals.push_back(&AddAnimal(i, kinematic));
    // Land, settle, and walk long enough that every kind of pair has been seen and the
    // library's arrays have reached their working size.
    for (int i = 0; i < 2000; ++i) Step();
  }
  ~Level() { engine::Runtime::Reset(); }

  engine::PhysicsBody& AddAnimal(int i, bool kinematic) {
    const float x = -220.0f + static_cast<float>(i % 40) * 11.0f,
                z = -220.0f + static_cast<float>(i / 40) * 11.0f;
    Entity& a = scene->CreateEntity("Animal");
    a.SetTag("Enemy");
    a.transform().SetPosition(Vec3(x, terrain->HeightAt(x, z) + 0.05f, z));
    auto& body = a.AddComponent<engine::PhysicsBody>();
    body.mass = 80.0f;
    body.freezeRotation = true;
    body.isKinematic = kinematic;
    a.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
    a.AddComponent<EntryCounter>();
    return body;
  }

  // What game code does each fixed step: every animal walks its own way; then physics.
  void Step() {
    time += 0.02f;
    for (size_t i = 0; i < animals.size(); ++i) {
      engine::PhysicsBody& b = *animals[i];
      const float heading = 0.2f * time + static_cast<float>(i);
      const Vec3 dir(std::sin(heading), 0.0f, std::cos(heading));
      if (b.isKinematic) {
        Vec3 p = b.transform().position() + dir * (3.0f * 0.02f);
        p.y = terrain->HeightAt(p.x, p.z);
        b.transform().SetPosition(p);
      } else {
        b.SetVelocity(Vec3(dir.x * 3.0f, b.velocity().y, dir.z * 3.0f));
      }
    }
    world->FixedStep(0.02f);
  }
};

void FixedStep(benchmark::State& state, bool kinematic) {
  Level level(static_cast<int>(state.range(0)), 200, kinematic);
  // Counted between the ends of the first and the last timed step, so the harness's
  // own allocations around the loop stay out.
  uint64_t lib0 = 0, news0 = 0, lib1 = 0, news1 = 0, steps = 0;
  bool first = true;
  for (auto _ : state) {
    level.Step();
    lib1 = engine::PhysicsWorld::libraryAllocations();
    news1 = gNews.load(std::memory_order_relaxed);
    if (first) {
      lib0 = lib1;
      news0 = news1;
      first = false;
    } else {
      ++steps;
    }
  }
  steps = std::max<uint64_t>(steps, 1);
  state.counters["lib_allocs_per_step"] = static_cast<double>(lib1 - lib0) / static_cast<double>(steps);
  state.counters["new_per_step"] = static_cast<double>(news1 - news0) / static_cast<double>(steps);
  state.counters["overlaps"] = level.world->overlapCount();
  state.counters["contacts"] = level.world->contactCount();
}

void BM_FixedStep_VelocityDriven(benchmark::State& state) { FixedStep(state, false); }
void BM_FixedStep_TransformDriven(benchmark::State& state) { FixedStep(state, true); }
BENCHMARK(BM_FixedStep_VelocityDriven)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_TransformDriven)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Adding one animal (entity, body, capsule) to the full level; the world grows by one
// body per iteration, so the batches are kept short.
void BM_AddBody(benchmark::State& state) {
  Level level(1000, 200, false);
  int i = 1000;
  std::vector<Entity*> added;
  added.reserve(512);
  for (auto _ : state) {
    Entity& a = level.scene->CreateEntity("Newcomer");
    const float x = -200.0f + static_cast<float>(i % 37) * 9.0f,
                z = -150.0f + static_cast<float>(i % 29) * 9.0f;
    a.transform().SetPosition(Vec3(x, level.terrain->HeightAt(x, z), z));
    auto& body = a.AddComponent<engine::PhysicsBody>();
    body.freezeRotation = true;
    a.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f, Vec3(0, 0.8f, 0));
    added.push_back(&a);
    ++i;
    if (added.size() == 500) {
      state.PauseTiming();
      for (Entity* e : added) engine::DestroyImmediate(*e);
      added.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AddBody)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
