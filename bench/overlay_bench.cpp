// Developer overlay benchmarks on a level-sized world (400 m heightfield ground, 300
// rocks, 60 walking agents on a navigation mesh): the closed overlay's frame hooks, the
// world lines gathered per open frame (physics outlines cut to the camera's reach, or
// all of them; agents' paths), the physics world's outline walk on its own, the
// navigation mesh outline made once per mesh, and a whole open frame drawn headless
// with the interface windows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationService.h"
#include "platform/overlay/DebugLineBatch.h"
#include "platform/overlay/DevOverlay.h"
#include "platform/overlay/NavMeshLines.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Window.h"

namespace {

using engine::Vec3;

// Side length of the square ground. It is centred on the origin, so x and z run from -200 to 200.
constexpr float kSize = 400.0f;

// Built on the first call and shared afterwards: the navigation mesh, the ground collider and the
// rock entities all read this one object, so a change made through the pointer would reach each of
// them.
std::shared_ptr<engine::TerrainData> Ground() {
  static std::shared_ptr<engine::TerrainData> t = [] {
    auto d = std::make_shared<engine::TerrainData>();
    // Samples sit on cell corners, so 400 cells of 1 m need 401 samples per side.
    const int n = static_cast<int>(kSize) + 1;
    d->samplesX = d->samplesZ = n;
    d->cellSize = 1.0f;
    d->origin = {-kSize / 2, 0.0f, -kSize / 2};
    d->heights.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int z = 0; z < n; ++z) {
      for (int x = 0; x < n; ++x) {
        // Rows run along x, so the sample at x = 3, z = 2 is at index 2 * 401 + 3 = 805. Heights
        // stay between -2 and 2.
        d->heights[static_cast<size_t>(z * n + x)] =
            2.0f * std::sin(static_cast<float>(x) * 0.05f) * std::cos(static_cast<float>(z) * 0.04f);
      }
    }
    for (int i = 0; i < 300; ++i) {
      engine::Obstacle rock;
      // Scatters the rocks without a random generator, so each run gets the same layout. Rock 10
      // lands at x = -180 + 370 % 360 = -170 and z = -180 + 530 % 360 = -10. 37 and 53 share no
      // factor with 360, so no two of the 300 rocks have the same x or the same z.
      rock.center = {-180.0f + static_cast<float>((i * 37) % 360), 0.0f,
                     -180.0f + static_cast<float>((i * 53) % 360)};
      rock.halfExtents = {1.5f, 1.0f, 1.5f};
      rock.kind = "rock";
      d->obstacles.push_back(rock);
    }
    return d;
  }();
  return t;
}

// Built once and kept for the whole run, so repeated LoadWorld calls reuse the same mesh instead
// of building it again.
std::shared_ptr<engine::NavMeshData> Mesh() {
  static std::shared_ptr<engine::NavMeshData> m = engine::NavMeshBuilder::Build(*Ground());
  return m;
}

// Replaces the runtime with a fresh one holding the level, then runs one frame before the agents
// get their destinations and one after. A benchmark that calls this resets the runtime again when
// it is done.
void LoadWorld() {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  rt.SetDeterministic(true);
  rt.scenes().Register(2, {"level", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                             // The mesh is set before any agent is created.
                             s.Service<engine::NavigationService>().SetNavMesh(Mesh());
                             engine::Entity& cam = s.CreateEntity("Main Camera");
                             cam.SetTag("MainCamera");
                             cam.AddComponent<engine::Camera>();
                             cam.transform().SetPosition({0, 12, -30});
                             cam.transform().LookAt({0, 0, 0});
                             s.CreateEntity("Terrain").AddComponent<engine::HeightfieldCollider>(Ground());
                             for (const engine::Obstacle& o : Ground()->obstacles) {
                               engine::Entity& r = s.CreateEntity("Rock");
                               // Rock centres are at y = 0 with a half height of 1, so raising
                               // them by 1 makes the box span y = 0 to 2.
                               r.transform().SetPosition(o.center + Vec3(0, 1, 0));
                               // The collider takes full edge lengths, hence the doubling: half
                               // extents of 1.5, 1 and 1.5 become a 3 x 2 x 3 box.
                               r.AddComponent<engine::BoxCollider>(o.halfExtents * 2.0f);
                             }
                             for (int i = 0; i < 60; ++i) {
                               engine::Entity& a = s.CreateEntity("Zebra");
                               // A row 2 m apart, from x = -60 to x = 58.
                               a.transform().SetPosition({-60.0f + 2.0f * static_cast<float>(i), 0, -20});
                               a.AddComponent<engine::NavigationAgent>();
                             }
                           }});
  rt.scenes().LoadSceneImmediately(2);
  rt.RunFrame(1.0 / 60.0);
  int i = 0;
  engine::Runtime::Get().scenes().activeScene()->ForEachEntity([&](engine::Entity& e) {
    if (auto* a = e.GetComponent<engine::NavigationAgent>()) {
      // i advances only for entities that have an agent, so the 60 targets are spaced 3 m apart
      // from x = -100 to x = 77. They lie 140 m further along z than the start row, which gives
      // long paths to draw.
      a->SetDestination({-100.0f + 3.0f * static_cast<float>(i++), 0, 120});
    }
  });
  rt.RunFrame(1.0 / 60.0);
}

// The overlay is never opened and no level is loaded, so this is the cost a frame pays just for
// having the hooks in place.
void BM_ClosedOverlayHooks(benchmark::State& state) {
  engine::DevOverlay overlay;
  for (auto _ : state) {
    overlay.BeginFrame();
    overlay.FixedStep(engine::Time::fixedDeltaTime());
    overlay.Render();
    // Makes the compiler assume memory was read and written, so the effects of the hooks cannot be
    // optimised away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClosedOverlayHooks);

// Render() without a window gathers the world lines only.
void BM_OpenOverlayWorldLines(benchmark::State& state) {
  LoadWorld();
  engine::DevOverlay overlay;
  overlay.SetOpen(true);
  // The argument is the reach: the run with 60 cuts the physics outlines by distance, the run with
  // 0 is the uncut case.
  overlay.drawing().reach = static_cast<float>(state.range(0));
  // An untimed first pass takes the work done once per mesh, such as the navigation mesh outline,
  // out of the measured loop.
  overlay.Render();
  for (auto _ : state) overlay.Render();
  state.counters["physics_lines"] = static_cast<double>(overlay.counts().physicsLines);
  state.counters["physics_offered"] = static_cast<double>(overlay.counts().physicsOffered);
  state.counters["path_lines"] = static_cast<double>(overlay.counts().pathLines);
  state.counters["navmesh_lines"] = static_cast<double>(overlay.counts().navMeshLines);
  engine::Runtime::Reset();
}
BENCHMARK(BM_OpenOverlayWorldLines)->Arg(60)->Arg(0)->Unit(benchmark::kMillisecond);

// The physics world's own outline walk into a sink that keeps nothing: what the
// overlay cannot make cheaper from its side (the ground's every triangle is visited).
struct NullSink : engine::PhysicsDebugDraw {
  size_t lines = 0;
  void Line(const Vec3&, const Vec3&, const Vec3&) override { ++lines; }
};

void BM_PhysicsDebugDrawWalk(benchmark::State& state) {
  LoadWorld();
  const engine::PhysicsWorld* world =
      engine::Runtime::Get().scenes().activeScene()->FindService<engine::PhysicsWorld>();
  NullSink sink;
  for (auto _ : state) {
    // Reset on each pass so that the reported count is the lines of one walk, not the sum over the
    // iterations.
    sink.lines = 0;
    world->DebugDraw(sink);
  }
  state.counters["lines"] = static_cast<double>(sink.lines);
  engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsDebugDrawWalk)->Unit(benchmark::kMillisecond);

void BM_NavMeshOutline(benchmark::State& state) {
  // Created outside the loop and reused, so setting up the batch is not timed.
  engine::DebugLineBatch lines(4000000);
  size_t polygons = 0;
  for (auto _ : state) {
    // Without this the lines would pile up from pass to pass, and lineCount() would no longer
    // describe one outline.
    lines.Clear();
    polygons = engine::NavMeshLines::Add(*Mesh(), lines);
  }
  state.counters["polygons"] = static_cast<double>(polygons);
  state.counters["lines"] = static_cast<double>(lines.lineCount());
}
BENCHMARK(BM_NavMeshOutline)->Unit(benchmark::kMillisecond);

// A whole open frame of the overlay drawn on the offscreen window (no scene renderer).
void BM_OpenOverlayFrameHeadless(benchmark::State& state) {
  engine::Window window;
  engine::WindowOptions o;
  o.headless = true;
  // Checked before the level is loaded, so the early return leaves no runtime to reset.
  if (!window.Open(o)) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  LoadWorld();
  {
    // The overlay holds a pointer to the window and shows entities of the scene. The inner block
    // destroys it before the runtime is reset and while the window still exists.
    engine::DevOverlay overlay(&window);
    overlay.SetOpen(true);
    overlay.model().Select(engine::Find("Zebra"));
    overlay.Render();
    for (auto _ : state) {
      overlay.Render();
      // Inside the timed loop, so the measured time covers presenting the frame as well as drawing
      // it.
      window.SwapBuffers();
    }
    // Read inside the block because the counts belong to the overlay, which is gone after the
    // closing brace.
    state.counters["lines_ms"] = overlay.counts().linesMilliseconds;
    state.counters["windows_ms"] = overlay.counts().panelsMilliseconds;
  }
  engine::Runtime::Reset();
}
BENCHMARK(BM_OpenOverlayFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
