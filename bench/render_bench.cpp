// render_bench: frame time of the savanna with 200 animated creatures (and 20 and 1,000) at 1280x720,
// drawn offscreen (llvmpipe on a machine without a GPU), and the draw calls per frame.
//
//   SDL_VIDEODRIVER=offscreen build/<dir>/bench/render_bench
//   ... --shot-world=docs/screenshots/world.png --shot-particles=docs/screenshots/particles.png
//
// The shot options write the showcase frames and skip the timing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/render/GroundRibbon.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/WorldTint.h"
#include "scenes/models/AnimalModel.h"
#include "scenes/models/LionModel.h"
#include "scenes/models/PropModels.h"
#include "scenes/world/SavannaWorld.h"

namespace {

using namespace engine;

// How many creatures the showcase holds; BM_SavannaCreatures varies it.
int g_creatures = 200;

struct Showcase {
  Entity* camera = nullptr;
  Entity* hero = nullptr;  // the lion the view is built around
  Entity* fire = nullptr;
  std::vector<ParticleEffect*> effects;
};

// Clips are made per species (their offsets follow the body) and shared.
const QuadrupedClips& ClipsFor(const std::string& key, const QuadrupedProportions& p) {
  static std::map<std::string, std::unique_ptr<QuadrupedClips>> cache;
  auto& slot = cache[key];
  if (!slot) slot = std::make_unique<QuadrupedClips>(p);
  return *slot;
}

void Animate(Entity& root, const scenes::models::CreatureModel& m, const std::string& key, int gait,
             float phase) {
  const QuadrupedClips& clips = ClipsFor(key, m.proportions);
  auto& machine = root.AddComponent<AnimationStateMachine>();
  machine.SetRig(QuadrupedRig::BodyBoneNames());
  switch (gait) {
    case 0:
      machine.AddState("Idle", clips.Idle());
      break;
    case 1:
      machine.AddState("Walk", clips.Walk());
      break;
    case 2:
      machine.AddState("Eat", clips.Eat());
      break;
    default:
      machine.AddState("Run", clips.Run());
      break;
  }
  machine.speed = 0.8f + 0.4f * phase;
}

Vec3 Ground(const scenes::SavannaWorld& w, float x, float z) { return w.Ground(x, z); }

void BuildShowcase(Scene& s, const scenes::SavannaWorld& world, Showcase& out) {
  Entity& ground = s.CreateEntity("Ground");
  ground.AddComponent<TerrainRenderer>(world.terrain);

  Entity& cave = s.CreateEntity("Home");
  cave.transform().SetPosition(world.cave);
  cave.transform().SetRotation(math::AngleAxis(world.caveYaw, math::Up()));
  scenes::models::BuildCaveModel(cave, 11.0f);

  // The hero lion south of the cave, facing the herd by the water hole.
  const Vec3 heroAt = Ground(world, -18.0f, 6.0f);
  Entity& hero = s.CreateEntity("Lion");
  hero.transform().SetPosition(heroAt);
  hero.transform().SetRotation(math::AngleAxis(-118.0f, math::Up()));
  auto heroModel = scenes::models::BuildLionModel(hero, scenes::models::LionLook{});
  Animate(hero, heroModel, "lion", 0, 0.3f);
  out.hero = &hero;
  if (Entity* head = heroModel.rig[QuadrupedRig::Head]) {
    Entity& fire = s.CreateEntity("FireParticle", head);
    fire.transform().SetLocalPosition({0.0f, -0.02f, 0.45f});
    out.effects.push_back(&fire.AddComponent<ParticleEffect>(ParticlePreset::FireBreath, false));
    out.fire = &fire;
  }

  // Other lions with their own colours: a pride resting near the cave.
  const scenes::models::LionLook looks[] = {
      {.coat = {0.86f, 0.7f, 0.42f}, .mane = {0.62f, 0.36f, 0.14f}},
      {.coat = {0.66f, 0.48f, 0.3f}, .mane = {0.16f, 0.1f, 0.07f}},
      {.coat = {0.93f, 0.9f, 0.84f}, .mane = {0.85f, 0.8f, 0.7f}},
  };
  std::vector<std::pair<Entity*, std::string>> creatures;
  const Vec3 pride[] = {{-8.0f, 0, 24.0f}, {4.0f, 0, 27.0f}, {-2.0f, 0, 20.0f}, {8, 0, 21.0f}};
  for (int i = 0; i < 4; ++i) {
    Entity& e = s.CreateEntity("PrideLion");
    e.transform().SetPosition(Ground(world, pride[i].x, pride[i].z));
    e.transform().SetRotation(math::AngleAxis(160.0f + 40.0f * static_cast<float>(i), math::Up()));
    scenes::models::LionLook look = i == 3 ? scenes::models::LionessLook() : looks[i % 3];
    auto m = scenes::models::BuildLionModel(e, look);
    Animate(e, m, i == 3 ? "lioness" : "lion", i % 2 == 0 ? 0 : 2, 0.2f * static_cast<float>(i));
  }

  // The herds: grazers by the water, a few hunters on the rise.
  const scenes::models::Species herd[] = {
      scenes::models::Species::Zebra,   scenes::models::Species::Gazelle, scenes::models::Species::Deer,
      scenes::models::Species::Zebra,   scenes::models::Species::Buffalo, scenes::models::Species::Gazelle,
      scenes::models::Species::Zebra,   scenes::models::Species::Goat,    scenes::models::Species::Gazelle,
      scenes::models::Species::Rhino,   scenes::models::Species::Deer,    scenes::models::Species::Hyena,
      scenes::models::Species::Zebra,   scenes::models::Species::Wolf,    scenes::models::Species::Gazelle,
      scenes::models::Species::Bear,    scenes::models::Species::Rabbit,  scenes::models::Species::Zebra,
      scenes::models::Species::Chicken, scenes::models::Species::Gazelle, scenes::models::Species::Buffalo,
      scenes::models::Species::Deer,    scenes::models::Species::Zebra,   scenes::models::Species::Elephant};
  Random::Seed(11);
  int made = 5;
  for (int i = 0; made < g_creatures; ++i) {
    const scenes::models::Species sp = herd[static_cast<size_t>(i) % std::size(herd)];
    // Rings of animals round the water hole at (-45, -20) and out over the plain; past
    // the twentieth ring (the edge of the map) they start again between the first ones.
    const float ring = 14.0f + static_cast<float>((i / 24) % 20) * 7.0f;
    const float a = static_cast<float>(i) * 2.4f;
    const float x = -45.0f + std::cos(a) * ring + Random::Range(-2.0f, 2.0f);
    const float z = -20.0f + std::sin(a) * ring * 0.8f + Random::Range(-2.0f, 2.0f);
    if (!world.terrain->Contains(x, z)) continue;
    const Vec3 at = Ground(world, x, z);
    if (at.y < world.terrain->waterLevel + 0.2f) continue;
    Entity& e = s.CreateEntity(scenes::models::SpeciesName(sp));
    e.transform().SetPosition(at);
    e.transform().SetRotation(math::AngleAxis(Random::Range(0.0f, 360.0f), math::Up()));
    const float size = sp == scenes::models::Species::Elephant ? 1.0f : Random::Range(0.9f, 1.1f);
    auto m = scenes::models::BuildAnimalModel(e, sp, size);
    Animate(e, m, scenes::models::SpeciesName(sp), Random::Range(0, 4), Random::Range(0.0f, 1.0f));
    ++made;
  }

  // Props along the way: coins, a checkpoint, a gate.
  for (int i = 0; i < 5; ++i) {
    Entity& coin = s.CreateEntity("coin");
    coin.transform().SetPosition(
        Ground(world, -16.0f - 4.0f * static_cast<float>(i), -4.0f + 3.5f * static_cast<float>(i)));
    scenes::models::BuildCoinModel(coin);
  }
  Entity& checkpoint = s.CreateEntity("Checkpoint");
  checkpoint.transform().SetPosition(Ground(world, -30.0f, 16.0f));
  scenes::models::BuildCheckpointModel(checkpoint, {1.0f, 0.75f, 0.2f}, 2.2f);
  Entity& gate = s.CreateEntity("Door");
  gate.transform().SetPosition(Ground(world, 10.0f, 8.0f));
  gate.transform().SetRotation(math::AngleAxis(200.0f, math::Up()));
  scenes::models::BuildDoorModel(gate);

  Entity& fireworks = s.CreateEntity("WinParticals");
  fireworks.transform().SetPosition(Ground(world, -40.0f, 40.0f) + Vec3(0, 14.0f, 0));
  out.effects.push_back(&fireworks.AddComponent<ParticleEffect>(ParticlePreset::Fireworks, true));
  fireworks.SetActive(false);

  // The ground camera: a rig behind the hero, as in play.
  Entity& rig = s.CreateEntity("VirtucalCam");
  auto& vc = rig.AddComponent<VirtualCamera>();
  vc.Follow = &hero;
  vc.LookAt = &hero;
  vc.followOffset = {-2.0f, 2.6f, -6.8f};
  vc.lookAtOffset = {0.0f, 1.6f, 0.0f};
  vc.fieldOfView = 52.0f;
  Entity& cam = s.CreateEntity("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>(52.0f);
  cam.AddComponent<CameraBrain>();
  out.camera = &cam;
}

// Every model side by side on a flat meadow, for looking at them.
void BuildGallery(Scene& s, Entity*& camera) {
  auto flat = std::make_shared<TerrainData>();
  flat->samplesX = flat->samplesZ = 101;
  flat->cellSize = 2.0f;
  flat->origin = {-100.0f, 0.0f, -100.0f};
  flat->heights.assign(101 * 101, 0.0f);
  for (int z = 0; z < 101; ++z) {
    for (int x = 0; x < 101; ++x) {
      flat->heights[static_cast<size_t>(z * 101 + x)] = 0.15f * std::sin(x * 0.7f) * std::cos(z * 0.9f);
    }
  }
  s.CreateEntity("Ground").AddComponent<TerrainRenderer>(flat, TerrainLook{.decorationDensity = 0.3f});
  // Two rows, the big animals behind.
  float x = 0.0f, z = 0.0f;
  auto place = [&](const char* name, float width) {
    Entity& e = s.CreateEntity(name);
    x += width * 0.5f;
    e.transform().SetPosition({x, 0.0f, z});
    e.transform().SetRotation(math::AngleAxis(-90.0f, math::Up()));  // facing -X: seen from the side
    x += width * 0.5f + 0.5f;
    return &e;
  };
  auto width = [](scenes::models::Species sp) {
    const auto p = scenes::models::SpeciesProportions(sp);
    return p.bodyLength + p.headLength + p.neckLength * 0.5f + 0.3f;
  };
  using scenes::models::Species;
  x = -9.5f;
  z = 0.0f;
  scenes::models::BuildLionModel(*place("Lion", 2.3f), scenes::models::LionLook{});
  scenes::models::BuildLionModel(*place("Lioness", 2.0f), scenes::models::LionessLook());
  scenes::models::BuildLionModel(*place("Cub", 1.1f), scenes::models::CubLook());
  for (Species sp :
       {Species::Rabbit, Species::Chicken, Species::Goat, Species::Gazelle, Species::Hyena, Species::Wolf}) {
    scenes::models::BuildAnimalModel(*place(scenes::models::SpeciesName(sp), width(sp)), sp);
  }
  x = -11.0f;
  z = 5.0f;
  for (Species sp :
       {Species::Deer, Species::Zebra, Species::Buffalo, Species::Bear, Species::Rhino, Species::Elephant}) {
    scenes::models::BuildAnimalModel(*place(scenes::models::SpeciesName(sp), width(sp)), sp);
  }
  Entity& coin = s.CreateEntity("coin");
  coin.transform().SetPosition({-11.5f, 0.0f, -2.0f});
  scenes::models::BuildCoinModel(coin);
  Entity& cp = s.CreateEntity("Checkpoint");
  cp.transform().SetPosition({-13.0f, 0.0f, 9.0f});
  scenes::models::BuildCheckpointModel(cp);
  Entity& door = s.CreateEntity("Door");
  door.transform().SetPosition({-4.0f, 0.0f, 11.0f});
  scenes::models::BuildDoorModel(door);
  Entity& cave = s.CreateEntity("Home");
  cave.transform().SetPosition({6.0f, 0.0f, 16.0f});
  scenes::models::BuildCaveModel(cave, 9.0f);
  Entity& cam = s.CreateEntity("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>(42.0f);
  cam.transform().SetPosition({-1.0f, 6.5f, -16.0f});
  cam.transform().LookAt({-1.0f, 0.6f, 3.5f});
  // PROWL_GALLERY_VIEW="x y z tx ty tz fov" frames a closer look.
  if (const char* v = std::getenv("PROWL_GALLERY_VIEW")) {
    float p[7] = {};
    if (std::sscanf(v, "%f %f %f %f %f %f %f", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6]) == 7) {
      cam.transform().SetPosition({p[0], p[1], p[2]});
      cam.transform().LookAt({p[3], p[4], p[5]});
      cam.GetComponent<Camera>()->SetFieldOfView(p[6]);
    }
  }
  camera = &cam;
}

struct Harness {
  Window window;
  std::unique_ptr<Renderer> renderer;
  scenes::SavannaWorld world;
  Showcase show;

  bool Start(int samples) {
    WindowOptions o;
    o.headless = true;
    o.samples = samples;
    if (!window.Open(o)) return false;
    renderer = std::make_unique<Renderer>(window);
    if (!renderer->Init()) return false;
    world = scenes::GenerateSavanna(7, 400.0f);
    Runtime::Reset();
    auto& rt = Runtime::Get();
    rt.SetDeterministic(true);
    if (!std::getenv("PROWL_BENCH_NO_DRAW")) rt.AddSystem(renderer.get());
    rt.scenes().Register(0, {"showcase", nullptr, [this](Scene& s, const std::shared_ptr<void>&) {
                               BuildShowcase(s, world, show);
                             }});
    rt.scenes().Register(1, {"gallery", nullptr, [this](Scene& s, const std::shared_ptr<void>&) {
                               BuildGallery(s, show.camera);
                             }});
    rt.scenes().LoadSceneImmediately(0);
    return true;
  }
  double Frame() {
    const auto t0 = std::chrono::steady_clock::now();
    Runtime::Get().RunFrame(1.0 / 60.0);
    glFinish();  // count the drawing, not just the queueing
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
};

Harness* g_harness = nullptr;

double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_SavannaFrame(benchmark::State& state) {
  Harness& h = *g_harness;
  for (int i = 0; i < 10; ++i) h.Frame();  // warm-up: terrain upload, first poses
  std::vector<double> times;
  times.reserve(4096);
  int maxCalls = 0;
  for (auto _ : state) {
    const double ms = h.Frame();
    state.SetIterationTime(ms / 1000.0);
    times.push_back(ms);
    maxCalls = std::max(maxCalls, h.renderer->stats().drawCalls);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["max_ms"] = times.back();
  state.counters["render_cpu_ms"] = h.renderer->stats().cpuMilliseconds;
  state.counters["draw_calls"] = h.renderer->stats().drawCalls;
  state.counters["max_draw_calls"] = maxCalls;
  state.counters["parts"] = h.renderer->stats().meshInstances;
  state.counters["triangles"] = static_cast<double>(h.renderer->stats().triangles);
}
BENCHMARK(BM_SavannaFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The same view with 20, 200 and 1,000 creatures: how frame time and the renderer's own
// time grow with the parts drawn (per part: the difference of two rows over their parts).
void BM_SavannaCreatures(benchmark::State& state) {
  g_creatures = static_cast<int>(state.range(0));
  Runtime::Get().scenes().LoadSceneImmediately(0);
  BM_SavannaFrame(state);
  state.counters["creatures"] = g_creatures;
  g_creatures = 200;
  Runtime::Get().scenes().LoadSceneImmediately(0);
}
BENCHMARK(BM_SavannaCreatures)
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The highlights a sense view asks for, `pick` choosing them: 1 the world tinted, 2 a
// 60 m trail on the ground towards the herd, 4 every part of 30 creatures outlined (a
// level holds up to about that many), 7 all three.
struct Highlights {
  Entity* tint = nullptr;
  Entity* trail = nullptr;
  std::vector<MeshRenderer*> parts;

  void Apply(Harness& h, int pick) {
    Scene& scene = *Runtime::Get().scenes().activeScene();
    tint = &scene.CreateEntity("Tint");
    tint->AddComponent<WorldTint>();
    tint->SetActive((pick & 1) != 0);
    trail = &scene.CreateEntity("Trail");
    std::vector<Vec3> points;
    const Vec3 from = h.show.hero->transform().position();
    for (int i = 0; i < 40; ++i) {
      const Vec3 p = from + Vec3(-0.72f, 0.0f, -0.69f) * (1.5f * static_cast<float>(i));
      points.push_back(h.world.Ground(p.x, p.z) + Vec3(0.0f, 0.3f, 0.0f));
    }
    trail->AddComponent<GroundRibbon>().SetPoints(points);
    trail->SetActive((pick & 2) != 0);
    int creatures = 0;
    for (Entity* e : scene.roots()) {
      if (creatures == 30) break;
      if (!e->GetComponent<AnimationStateMachine>() || e == h.show.hero) continue;
      e->GetComponentsInChildren<MeshRenderer>(parts);
      ++creatures;
    }
    for (MeshRenderer* r : parts) r->SetOutline((pick & 4) != 0 ? Vec4(1.0f, 0.8f, 0.2f, 1.0f) : Vec4(0.0f));
    if ((pick & 4) == 0) parts.clear();
  }
  void Clear() {
    for (MeshRenderer* r : parts) r->SetOutline(Vec4(0.0f));
    if (tint) DestroyImmediate(*tint);
    if (trail) DestroyImmediate(*trail);
  }
};

void BM_SavannaFrameHighlighted(benchmark::State& state) {
  Highlights lit;
  lit.Apply(*g_harness, static_cast<int>(state.range(0)));
  BM_SavannaFrame(state);
  state.counters["outlined_parts"] = static_cast<double>(lit.parts.size());
  lit.Clear();
}
BENCHMARK(BM_SavannaFrameHighlighted)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);

bool WriteShots(Harness& h, const std::string& worldPath, const std::string& particlesPath) {
  bool ok = true;
  for (int i = 0; i < 90; ++i) h.Frame();
  if (!worldPath.empty()) ok = h.renderer->Screenshot(worldPath) && ok;
  if (!particlesPath.empty()) {
    // Closer in: the hero breathes fire while the celebration goes off behind.
    auto* rig = engine::Find("VirtucalCam")->GetComponent<VirtualCamera>();
    rig->followOffset = {-4.6f, 1.6f, 3.2f};
    rig->lookAtOffset = {0.0f, 1.3f, 2.6f};
    rig->Snap();
    h.Frame();
    if (Entity* fw = engine::Find("WinParticals")) {
      const Transform& cam = h.show.camera->transform();
      fw->transform().SetPosition(cam.position() + cam.forward() * 45.0f + cam.right() * 10.0f +
                                  Vec3(0, 16.0f, 0));
      fw->SetActive(true);
    }
    h.show.fire->SetActive(true);
    h.show.fire->GetComponent<ParticleEffect>()->Play();
    // A coin being picked up to the right of the lion, and a hit spark on the zebra.
    const Transform& lion = h.show.hero->transform();
    Scene& scene = *engine::Runtime::Get().scenes().activeScene();
    Entity& coin = scene.CreateEntity("coin");
    const Vec3 spot = lion.position() - lion.forward() * 3.4f - lion.right() * 1.2f;
    coin.transform().SetPosition(h.world.Ground(spot.x, spot.z));
    scenes::models::BuildCoinModel(coin);
    for (int i = 0; i < 60; ++i) h.Frame();
    Entity& pickup = scene.CreateEntity("CoinPickup");
    pickup.transform().SetPosition(coin.transform().position() + Vec3(0, 0.9f, 0));
    pickup.AddComponent<ParticleEffect>(ParticlePreset::CoinPickup, true);
    Entity& hit = scene.CreateEntity("Hit");
    hit.transform().SetPosition(lion.position() + lion.forward() * 4.0f + Vec3(0, 1.2f, 0));
    hit.AddComponent<ParticleEffect>(ParticlePreset::Hit, true);
    for (int i = 0; i < 8; ++i) h.Frame();
    ok = h.renderer->Screenshot(particlesPath) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string worldShot, particleShot, galleryShot;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--shot-world=", 13) == 0) {
      worldShot = argv[i] + 13;
    } else if (std::strncmp(argv[i], "--shot-particles=", 17) == 0) {
      particleShot = argv[i] + 17;
    } else if (std::strncmp(argv[i], "--shot-gallery=", 15) == 0) {
      galleryShot = argv[i] + 15;
    } else {
      rest.push_back(argv[i]);
    }
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  Harness h;
  // The pictures are taken as a window shows them (multisampled); timing runs as the
  // headless game does.
  const bool shots = !worldShot.empty() || !particleShot.empty() || !galleryShot.empty();
  if (!h.Start(shots ? 4 : 1)) return 1;
  g_harness = &h;
  // PROWL_BENCH_FRAMES=N: just run N frames (to weigh total CPU with an outside timer),
  // with PROWL_BENCH_HIGHLIGHT=PICK the highlights of BM_SavannaFrameHighlighted on and
  // PROWL_BENCH_CREATURES=C that many creatures; then prints the main thread's CPU time per
  // frame. The software rasteriser shades and bins on the main thread, so on a shared
  // machine this counts the drawing's own work better than the wall clock does.
  if (const char* pick = std::getenv("PROWL_BENCH_HIGHLIGHT")) {
    static Highlights lit;
    lit.Apply(h, std::atoi(pick));
  }
  if (const char* n = std::getenv("PROWL_BENCH_FRAMES")) {
    if (const char* c = std::getenv("PROWL_BENCH_CREATURES")) {
      g_creatures = std::max(1, std::atoi(c));
      engine::Runtime::Get().scenes().LoadSceneImmediately(0);
    }
    for (int i = 0; i < 10; ++i) h.Frame();  // warm-up, as the benchmarks do
    const int count = std::max(1, std::atoi(n));
    const double cpu0 = ThreadCpuMilliseconds();
    const auto wall0 = std::chrono::steady_clock::now();
    double render = 0.0;
    for (int i = 0; i < count; ++i) {
      h.Frame();
      render += h.renderer->stats().cpuMilliseconds;
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    std::printf(
        "%d frames, %d creatures: main thread CPU %.2f ms, wall %.2f ms, in Render %.2f ms a frame; %d draw "
        "calls\n",
        count, g_creatures, (ThreadCpuMilliseconds() - cpu0) / count, wall / count, render / count,
        h.renderer->stats().drawCalls);
    return 0;
  }
  if (!galleryShot.empty()) {
    engine::Runtime::Get().scenes().LoadSceneImmediately(1);
    for (int i = 0; i < 3; ++i) h.Frame();
    return h.renderer->Screenshot(galleryShot) ? 0 : 1;
  }
  if (!worldShot.empty() || !particleShot.empty()) return WriteShots(h, worldShot, particleShot) ? 0 : 1;
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::Runtime::Reset();
  return 0;
}
