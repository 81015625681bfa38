// Animation cost per frame: a herd of quadrupeds walking on the gait blend tree, each
// machine advancing, sampling its blend and writing its pose to its bones; with the
// clips keyed (as the game plays them) or evaluated from their functions; and a herd
// spread over the savanna around a camera, posed by level of detail or every frame.
// And the cost of keying a creature's whole clip set when it is built.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"
#include "platform/camera/Camera.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {

struct Herd {
  engine::ClipSampling sampling = engine::ClipSampling::Keyed;
  bool spread = false;  // around a camera, out to 150 m, some behind it
  bool levelOfDetail = true;
};

void HerdFrame(benchmark::State& state, Herd herd) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  const int count = static_cast<int>(state.range(0));
  rt.scenes().Register(0, {"herd", nullptr, [count, herd](engine::Scene& s, const std::shared_ptr<void>&) {
                             if (herd.spread) s.CreateEntity("Eye").AddComponent<engine::Camera>(55.0f);
                             engine::QuadrupedProportions p;
                             engine::QuadrupedClips clips(p, {}, herd.sampling);
                             auto gait = clips.GaitBlendTree("horizontal", "vertical");
                             for (int i = 0; i < count; ++i) {
                               auto& e = s.CreateEntity("Animal" + std::to_string(i));
                               if (herd.spread) {
                                 // A sunflower disc: even density, every bearing.
                                 const float r = 150.0f * std::sqrt((i + 0.5f) / count);
                                 const float a = 2.39996f * static_cast<float>(i);
                                 e.transform().SetLocalPosition({r * std::sin(a), 0.0f, r * std::cos(a)});
                               }
                               engine::QuadrupedRig::Build(e, p);
                               auto& m = e.AddComponent<engine::AnimationStateMachine>();
                               m.levelOfDetail = herd.levelOfDetail;
                               m.SetRig(engine::QuadrupedRig::BodyBoneNames());
                               m.DeclareFloat("vertical", 0.3f + 0.6f * (i % 3) / 2.0f);
                               m.DeclareFloat("horizontal", 0.1f);
                               m.AddState("Move", gait);
                             }
                           }});
  rt.scenes().LoadSceneImmediately(0);
  engine::Camera::SetScreenAspect(herd.spread ? 16.0f / 9.0f : 0.0f);
  for (auto _ : state) rt.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
  engine::Runtime::Reset();
}

void BM_QuadrupedHerdFrame(benchmark::State& state) { HerdFrame(state, {}); }
void BM_QuadrupedHerdFrameProcedural(benchmark::State& state) {
  HerdFrame(state, {engine::ClipSampling::Procedural, false, true});
}
void BM_SpreadHerdFrameLevelOfDetail(benchmark::State& state) {
  HerdFrame(state, {engine::ClipSampling::Keyed, true, true});
}
void BM_SpreadHerdFrameEveryFrame(benchmark::State& state) {
  HerdFrame(state, {engine::ClipSampling::Keyed, true, false});
}
void BM_SpreadHerdFrameProceduralEveryFrame(benchmark::State& state) {
  HerdFrame(state, {engine::ClipSampling::Procedural, true, false});
}

// Every clip of one creature keyed from scratch (new proportions each time, so nothing
// is shared).
void BM_KeyQuadrupedClipSet(benchmark::State& state) {
  engine::QuadrupedProportions p;
  for (auto _ : state) {
    p.legLength += 1e-4f;
    const engine::QuadrupedClips c(p);
    const std::shared_ptr<engine::AnimationClip> all[] = {
        c.Idle(),       c.Walk(),    c.Run(),    c.WalkBack(),    c.StepLeft(),    c.StepRight(),
        c.Fly(),        c.Glide(),   c.Jump(),   c.ClawStrike(0), c.ClawStrike(1), c.ClawStrike(2),
        c.FireBreath(), c.Eat(),     c.Drink(),  c.Roar(),        c.Hit(),         c.Die(),
        c.Sit(),        c.FleeRun(), c.Attack(), c.WingsFlap(),   c.WingsFolded()};
    benchmark::DoNotOptimize(all);
  }
  state.SetItemsProcessed(state.iterations() * 23);
}

}  // namespace

BENCHMARK(BM_QuadrupedHerdFrame)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadrupedHerdFrameProcedural)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadHerdFrameLevelOfDetail)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadHerdFrameEveryFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadHerdFrameProceduralEveryFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyQuadrupedClipSet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
