/*
 * Checks when the advert callback queue delivers what is posted to it, by running frames of 1/60 s
 * and counting or listing the calls. The cases cover delay, order, posting from inside a callback
 * and a receiver destroyed before its call is due.
 */
#include <string>
#include <vector>

#include "AdsTestFixture.h"
#include "platform/ads/AdCallbackQueue.h"
#include "platform/ads/VideoAdsListeners.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

using engine::AdCallbackQueue;

using AdsCallbackQueue = AdsFixture;

TEST_F(AdsCallbackQueue, NeverRunsInsideThePostingCallEvenWithNoDelay) {
  int calls = 0;
  AdCallbackQueue::Get().Post(0.0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(AdsCallbackQueue, WaitsItsDelayInRealTimeEvenWhilePaused) {
  // With the time scale at 0 scaled time stands still, so only real time can make the callback
  // due. After 29 frames 0.483 s have passed, and after 31 frames 0.517 s; the exact 30th frame is
  // avoided because rounding could put it on either side of 0.5.
  engine::Time::SetTimeScale(0.0f);
  int calls = 0;
  AdCallbackQueue::Get().Post(0.5, [&] { ++calls; });
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(AdsCallbackQueue, WhatACallbackPostsWaitsForTheNextDelivery) {
  std::vector<std::string> order;
  AdCallbackQueue::Get().Post(0.0, [&] {
    order.push_back("first");
    AdCallbackQueue::Get().Post(0.0, [&] { order.push_back("second"); });
  });
  Frames(1);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdsCallbackQueue, DeliversInDueOrderThenPostingOrder) {
  std::vector<int> order;
  // Posted as 3, 1, 2 so that plain posting order would fail. The later delay of 0.2 s is 12
  // frames, well inside the 20 that run.
  AdCallbackQueue::Get().Post(0.2, [&] { order.push_back(3); });
  AdCallbackQueue::Get().Post(0.1, [&] { order.push_back(1); });
  AdCallbackQueue::Get().Post(0.1, [&] { order.push_back(2); });
  Frames(20);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The listener is a second base beside Component, so the queue is handed a pointer that does not
// itself have a component type.
struct ListeningComponent : engine::Component, engine::VideoAdsLoadListener {
  int loaded = 0;
  void OnVideoAdsAdLoaded(std::string_view) override { ++loaded; }
  void OnVideoAdsFailedToLoad(std::string_view, engine::VideoAdsLoadError, std::string_view) override {}
};

TEST_F(AdsCallbackQueue, DropsCallsToAComponentDestroyedMeanwhile) {
  auto& rt = engine::Runtime::Get();
  rt.scenes().Register(0, {"s", nullptr, [](engine::Scene& s, auto&) {
                             s.CreateEntity("L").AddComponent<ListeningComponent>();
                           }});
  rt.scenes().LoadSceneImmediately(0);
  auto* l = engine::Find("L")->GetComponent<ListeningComponent>();
  engine::VideoAdsLoadListener* asListener = l;
  int delivered = 0;
  AdCallbackQueue::Get().PostTo<engine::VideoAdsLoadListener>(
      asListener, 0.1, [&](engine::VideoAdsLoadListener&) { ++delivered; });
  // The entity goes before the 0.1 s delay, about 6 frames, has passed. The 10 frames that follow
  // carry the queue beyond the due time, so a count of 0 means the call was dropped and not just
  // late.
  rt.DestroyImmediate(l->entity());
  Frames(10);
  EXPECT_EQ(delivered, 0);
}
