// Animation cost per frame: a herd of quadrupeds walking on the gait blend tree, each
// machine advancing, sampling its blend and writing its pose to its bones.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/QuadrupedClips.h"
#include "platform/anim/QuadrupedRig.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

static void BM_QuadrupedHerdFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  const int herd = static_cast<int>(state.range(0));
  rt.scenes().Register(0, {"herd", nullptr, [herd](engine::Scene& s, const std::shared_ptr<void>&) {
                             engine::QuadrupedProportions p;
                             engine::QuadrupedClips clips(p);
                             auto gait = clips.GaitBlendTree("horizontal", "vertical");
                             for (int i = 0; i < herd; ++i) {
                               auto& e = s.CreateEntity("Animal" + std::to_string(i));
                               engine::QuadrupedRig::Build(e, p);
                               auto& m = e.AddComponent<engine::AnimationStateMachine>();
                               m.SetRig(engine::QuadrupedRig::BodyBoneNames());
                               m.DeclareFloat("vertical", 0.3f + 0.6f * (i % 3) / 2.0f);
                               m.DeclareFloat("horizontal", 0.1f);
                               m.AddState("Move", gait);
                             }
                           }});
  rt.scenes().LoadSceneImmediately(0);
  for (auto _ : state) rt.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * herd);
  engine::Runtime::Reset();
}
BENCHMARK(BM_QuadrupedHerdFrame)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
