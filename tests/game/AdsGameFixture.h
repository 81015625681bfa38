// A fresh runtime, preference store, advert networks and advert statics per test, and
// helpers to build scenes holding the advert manager and the video offers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/ads/RewardHooks.h"
#include "game/ads/RewardedVideo.h"
#include "platform/ads/TestAdNetworks.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"

struct AdsGameFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::TestAdNetworks::Reset();
    engine::PrefStore::OpenInMemory();
    engine::Log::ClearMemory();
    RewardHooks::Clear();
    AdsManager::instance.Reset();
    RewardedVideo::Instance.Reset();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  // Registers `build` as scene `index` and loads it now.
  engine::Scene& Load(int index, std::function<void(engine::Scene&)> build) {
    rt().scenes().Register(index, {"scene" + std::to_string(index), nullptr,
                                   [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt().scenes().LoadSceneImmediately(index);
    return *rt().scenes().activeScene();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Runs frames until `done` holds; false after `timeout` seconds.
  bool Until(const std::function<bool()>& done, double timeout = 30.0) {
    for (int i = 0; i < static_cast<int>(timeout * 60.0); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static AdsManager& AddManager(engine::Scene& s, bool testAds = true) {
    AdsManager& m = s.CreateEntity("AdsManager").AddComponent<AdsManager>();
    m.showTestAds = testAds;
    m.bHasBanner = true;
    m.bShowBannerAtStart = true;
    m.BannerAdId = "prod-banner";
    m.InterstitialAdId = "prod-interstitial";
    m.testBannerAdId = "test-banner";
    m.testInterstitialAdId = "test-interstitial";
    m.VideoAdId = "game-1";
    m.BannerAdPosition = engine::AdPosition::Top;
    return m;
  }
};
