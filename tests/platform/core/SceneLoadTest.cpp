#include <atomic>
#include <chrono>
#include <thread>

#include "CoreFixture.h"

struct SceneLoad : CoreFixture {};

TEST_F(SceneLoad, BackgroundLoadReportsRealProgressThenReplacesTheScene) {
  std::atomic<bool> release{false};
  std::atomic<bool> builtOnMain{false};
  const auto mainThread = std::this_thread::get_id();
  Load([](engine::Scene& s) { s.CreateEntity("old"); });
  rt().scenes().Register(1, {"next",
                             [&](engine::LoadProgress& p) -> std::shared_ptr<void> {
                               p.Set(0.5f);
                               while (!release) std::this_thread::yield();
                               return std::make_shared<int>(7);
                             },
                             [&](engine::Scene& s, const std::shared_ptr<void>& data) {
                               builtOnMain = std::this_thread::get_id() == mainThread;
                               s.CreateEntity("new" + std::to_string(*static_cast<int*>(data.get())));
                             }});
  auto op = rt().scenes().LoadSceneAsync(1);
  for (int i = 0; i < 2000 && op->progress() < 0.45f; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Frames(3);
  EXPECT_NEAR(op->progress(), 0.45f, 1e-4);  // half the work is 0.45 of the bar
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(engine::Find("old"), nullptr);
  release = true;
  for (int i = 0; i < 2000 && !op->isDone(); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(builtOnMain);
  EXPECT_EQ(engine::Find("old"), nullptr);
  EXPECT_NE(engine::Find("new7"), nullptr);
}

TEST_F(SceneLoad, FixedLoadFramesMakeTheSwitchFrameRepeatable) {
  Load([](engine::Scene& s) { s.CreateEntity("old"); });
  rt().scenes().Register(1, {"next", [](engine::LoadProgress&) { return std::shared_ptr<void>(); },
                             [](engine::Scene& s, const std::shared_ptr<void>&) { s.CreateEntity("new"); }});
  rt().scenes().SetFixedLoadFrames(12);
  auto op = rt().scenes().LoadSceneAsync(1);
  Frames(5);
  EXPECT_NEAR(op->progress(), 0.45f, 1e-4);
  Frames(5);
  EXPECT_NEAR(op->progress(), 0.9f, 1e-4);  // full for a whole frame before the switch
  Frames(1);
  EXPECT_FALSE(op->isDone());
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(engine::Find("new"), nullptr);
}

// A background load is timed from its start to the end of the new scene's first frame,
// as a player waits for it; frames a fixed-length load is held after its preparation
// was done do not count, so a scripted run reads what an unheld load takes.
TEST_F(SceneLoad, LoadTimeRunsToTheEndOfTheFirstFrameWithoutHeldFrames) {
  struct Case {
    const char* what;
    int fixedFrames;
    bool replacedAtOnce;  // a scene loaded at once before the first frame was over
    double expectMs;      // -1: not timed
  };
  const Case cases[] = {
      {"unheld: the rest of the starting frame, the build and the first frame", 0, false, 25.0},
      {"held for 12 frames: the same wait", 12, false, 25.0},
      {"replaced before its first frame ended", 0, true, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double now = 100.0;
    int told = 0;
    double toldMs = -1.0;
    Load([](engine::Scene& s) { s.CreateEntity("old"); });
    rt().scenes().SetClock([&now] { return now; });
    rt().scenes().SetFixedLoadFrames(c.fixedFrames);
    rt().scenes().Register(1, {"next", nullptr,
                               [&now](engine::Scene& s, const std::shared_ptr<void>&) {
                                 now += 0.005;  // the build itself takes 5 ms
                                 s.CreateEntity("new");
                               },
                               [&](double ms) {
                                 ++told;
                                 toldMs = ms;
                               }});
    auto frame = [&] {
      now += 0.010;  // each frame takes 10 ms
      rt().RunFrame(1.0 / 60.0);
    };
    auto op = rt().scenes().LoadSceneAsync(1);
    for (int i = 0; i < 40 && !op->isDone(); ++i) frame();
    ASSERT_TRUE(op->isDone());
    if (c.replacedAtOnce) Load([](engine::Scene& s) { s.CreateEntity("other"); }, 3);
    frame();
    frame();
    if (c.expectMs < 0.0) {
      EXPECT_EQ(told, 0);
    } else {
      EXPECT_EQ(told, 1);
      EXPECT_NEAR(toldMs, c.expectMs, 1e-6);
      EXPECT_EQ(rt().scenes().lastLoadIndex(), 1);
      EXPECT_NEAR(rt().scenes().lastLoadMilliseconds(), c.expectMs, 1e-6);
    }
    engine::Runtime::Reset();
  }
}

// Start-up prepares its first scene on a worker while the window opens: the load that
// follows builds from that preparation instead of preparing again; a load of another
// scene prepares its own.
TEST_F(SceneLoad, APreparationStartedAheadServesTheLoadOfItsScene) {
  std::atomic<int> prepared{0};
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> preparedOnMain{false};
  std::vector<int> builtWith;
  for (int index : {1, 2}) {
    rt().scenes().Register(index, {"scene" + std::to_string(index),
                                   [&, index](engine::LoadProgress&) -> std::shared_ptr<void> {
                                     ++prepared;
                                     if (std::this_thread::get_id() == mainThread) preparedOnMain = true;
                                     return std::make_shared<int>(index * 10);
                                   },
                                   [&](engine::Scene&, const std::shared_ptr<void>& data) {
                                     builtWith.push_back(data ? *static_cast<int*>(data.get()) : -1);
                                   }});
  }
  rt().scenes().PrepareAhead(1);
  rt().scenes().LoadSceneImmediately(1);
  EXPECT_EQ(prepared.load(), 1);
  EXPECT_FALSE(preparedOnMain.load());
  rt().scenes().PrepareAhead(1);
  rt().scenes().LoadSceneImmediately(2);  // another scene: the one made ahead is dropped
  EXPECT_EQ(prepared.load(), 3);
  EXPECT_EQ(builtWith, (std::vector<int>{10, 20}));
  EXPECT_EQ(rt().scenes().activeIndex(), 2);
}
