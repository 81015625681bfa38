// Drawing a long text on its first frame (an empty draw list, as when a panel first
// shows it): the cost must grow linearly with the text's length.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"

using namespace engine;

namespace {

std::string Words(size_t chars) {
  static const char* kWords[] = {"hunt ", "the ", "zebra ", "near ", "the ", "river ", "before ", "dusk "};
  std::string s;
  for (size_t k = 0; s.size() < chars; ++k) s += kWords[k % 8];
  s.resize(chars);
  return s;
}

void DrawText(benchmark::State& state, bool wrap) {
  const std::string text = Words(static_cast<size_t>(state.range(0)));
  FontAtlas::Get();
  const TextStyle style{30, false, 1.0f};
  for (auto _ : state) {
    UiDrawList list;
    list.Begin(1280, 720);
    TextLayout::Draw(list, text, {310, 84, 660, 88}, style, TextAlign::MiddleCenter, wrap, Color::White());
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_TextFirstFrameWrapped(benchmark::State& state) { DrawText(state, true); }
void BM_TextFirstFrameOneLine(benchmark::State& state) { DrawText(state, false); }

}  // namespace

BENCHMARK(BM_TextFirstFrameWrapped)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFirstFrameOneLine)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
