/*
 * Builds the level display under 18 combinations of screen size, hand and button size, and checks
 * where its buttons land. Each pass starts from a reset runtime, stores the two control settings,
 * sets the screen size and only then loads a scene that builds the display. The buttons are
 * collected from the HUD entity and their screen rectangles are compared with the screen edges and
 * with the sense button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScreen.h"
#include "scenes/level/LevelHud.h"

namespace {

struct LevelHudLayoutTest : ::testing::Test {
  engine::EngineContext context;
  // The last pass leaves the screen at 1024 by 768, so the size is put back to 1280 by 720 here.
  void TearDown() override {
    engine::Runtime::Reset();
    engine::UiScreen::SetSize(1280, 720);
  }
};

// Edges must cross by more than half a unit on both axes to count. If a ends at x = 100 and b
// begins there, 100 < 99.5 is false and they merely touch; if b begins at 99, they overlap on that
// axis.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min().x < b.max().x - 0.5f && b.min().x < a.max().x - 0.5f && a.min().y < b.max().y - 0.5f &&
         b.min().y < a.max().y - 0.5f;
}

// Every button of the level display, hidden ones too, lies wholly on the screen for the
// largest buttons on either hand and on wide, usual and squarer screens; the sense
// button, which is held while the other thumb turns, is among them and covers no
// other button.
TEST_F(LevelHudLayoutTest, EveryButtonStaysOnScreenForEachHandAndSize) {
  struct Screen {
    int width, height;
  };
  const Screen screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
  for (const Screen& screen : screens) {
    for (const int left : {0, 1}) {
      for (const float size : {0.8f, 1.0f, 1.4f}) {
        SCOPED_TRACE(testing::Message()
                     << screen.width << "x" << screen.height << " left " << left << " size " << size);
        engine::Runtime::Reset();
        engine::PrefStore::OpenInMemory();
        // The settings and screen size are in place before the scene loads, since the display is
        // built during that load.
        engine::PrefStore::SetInt("LeftHanded", left);
        engine::PrefStore::SetFloat("ButtonSize", size);
        engine::UiScreen::SetSize(screen.width, screen.height);
        engine::Runtime& rt = engine::Runtime::Get();
        rt.scenes().Register(0, {"hud", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                                   scenes::BuildLevelHud(s);
                                 }});
        rt.scenes().LoadSceneImmediately(0);
        engine::Entity* hud = nullptr;
        for (engine::Entity* e : rt.scenes().activeScene()->roots()) {
          if (e->name() == "HUD") hud = e;
        }
        ASSERT_NE(hud, nullptr);
        std::vector<engine::Button*> buttons;
        hud->GetComponentsInChildren<engine::Button>(buttons, true);
        // With an empty list the loops below would pass without checking anything.
        ASSERT_FALSE(buttons.empty());
        for (const engine::Button* b : buttons) {
          const engine::UiRect r = b->ScreenRect();
          // Half a unit of slack keeps floating-point rounding at an edge from failing the test.
          EXPECT_GE(r.min().x, -0.5f) << b->entity().name();
          EXPECT_GE(r.min().y, -0.5f) << b->entity().name();
          EXPECT_LE(r.max().x, screen.width + 0.5f) << b->entity().name();
          EXPECT_LE(r.max().y, screen.height + 0.5f) << b->entity().name();
        }
        const engine::Button* sense = nullptr;
        for (const engine::Button* b : buttons) {
          if (b->entity().name() == "SenseButton") sense = b;
        }
        ASSERT_NE(sense, nullptr);
        for (const engine::Button* b : buttons) {
          // The sense button would overlap itself, so it is left out of the comparison.
          if (b == sense) continue;
          EXPECT_FALSE(Overlap(sense->ScreenRect(), b->ScreenRect())) << b->entity().name();
        }
      }
    }
  }
}

}  // namespace
