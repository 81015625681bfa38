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
