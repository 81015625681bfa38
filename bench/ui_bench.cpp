// Interface costs per frame: building the draw list of a level HUD, and routing one
// tap through hit testing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {
// A HUD like the level's: joystick, swipe area, eight ability buttons with cool-down
// overlays, a timer, two bars, a message panel, a mini-map with 40 markers.
void BuildHud() {
  // Starting from an empty runtime lets each benchmark register its scene under index 0 again,
  // whatever ran before it.
  Runtime::Reset();
  UiScreen::SetSize(1920, 1080);
  // Registering only stores the builder; the lambda runs when scene 0 is loaded at the end, so the
  // whole HUD exists by the time BuildHud returns.
  Runtime::Get().scenes().Register(
      0,
      {"hud", nullptr, [](Scene& s, const std::shared_ptr<void>&) {
         UiBuilder ui(s);
         Canvas& hud = ui.AddCanvas("HUD");
         ui.AddSwipeArea(hud.entity());
         ui.AddJoystick(hud.entity());
         const char* icons[] = {"claw", "jump", "fire", "fly", "eat", "drink", "land", "pause"};
         for (int i = 0; i < 8; ++i) {
           // Four buttons to a row, 120 px wide on a 130 px pitch, which leaves gaps of 10. Button
           // 5 has column 1 and row 1, so both of its insets are 40 + 130 = 170.
           Button& b = ui.AddIconButton(hud.entity(), icons[i],
                                        UiLayout::Inset(UiAnchor::BottomRight, 40.0f + (i % 4) * 130,
                                                        40.0f + (i / 4) * 130, {120, 120}),
                                        std::string("ability_") + icons[i]);
           ui.AddFillImage(b.entity(), "Fill", UiLayout::Stretch(), "circle").SetFillAmount(0.4f);
         }
         ui.AddText(hud.entity(), "Timer", UiLayout::Inset(UiAnchor::Top, 0, 20, {300, 60}), " 02:35 ", 44);
         Image& panel =
             ui.AddPanel(hud.entity(), "TaskDetailPanel", UiLayout::Inset(UiAnchor::Top, 0, 100, {520, 90}));
         ui.AddText(panel.entity(), "Text", UiLayout::Stretch(10, 10, 10, 10), " Bring Your Mate Home  ", 26);
         for (int i = 0; i < 2; ++i) {
           Image& bar = ui.AddPanel(hud.entity(), "Bar",
                                    UiLayout::Inset(UiAnchor::TopLeft, 120, 30.0f + 40 * i, {300, 30}));
           ui.AddFillImage(bar.entity(), "Fill", UiLayout::Stretch(3, 3, 3, 3), "", Color::Red(),
                           FillMethod::Horizontal, FillOrigin::Left);
         }
         Entity& lion = s.CreateEntity("Lion");
         Minimap::Add(ui, hud.entity()).SetTarget(&lion);
         for (int i = 0; i < 40; ++i) {
           Entity& a = s.CreateEntity("Animal");
           // The multipliers scatter the animals without a random source, so each run draws the
           // same map. Both coordinates stay within -45 to 44: for i = 13, x is 91 % 90 - 45 = -44
           // and z is 169 % 90 - 45 = 34.
           a.transform().SetPosition(
               {static_cast<float>(i * 7 % 90) - 45, 0, static_cast<float>(i * 13 % 90) - 45});
           // Multiples of 3 become enemies: 14 of the 40, with 26 prey.
           a.AddComponent<MinimapMarker>(i % 3 ? MarkerKind::Prey : MarkerKind::Enemy);
         }
       }});
  Runtime::Get().scenes().LoadSceneImmediately(0);
}
}  // namespace

static void BM_UiBuildHud(benchmark::State& state) {
  BuildHud();
  UiSystem ui;
  // One build outside the timed loop keeps first-time work out of the measurement.
  ui.Build();
  for (auto _ : state) {
    ui.Build();
    benchmark::DoNotOptimize(ui.drawList().vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(ui.drawList().vertices().size());
  Runtime::Reset();
}
BENCHMARK(BM_UiBuildHud);

static void BM_UiTapRouting(benchmark::State& state) {
  BuildHud();
  EventSystem events;
  for (auto _ : state) {
    // The point must stay on the first ability button: its inset of 40 plus half its 120 px size
    // puts the centre 100 px from both edges. It depends on the screen size set in BuildHud.
    events.PointerDown(2, 1920 - 100, 1080 - 100);
    events.PointerUp(2, 1920 - 100, 1080 - 100);
  }
  Runtime::Reset();
}
BENCHMARK(BM_UiTapRouting);

BENCHMARK_MAIN();
