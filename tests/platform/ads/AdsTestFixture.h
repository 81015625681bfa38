// A fresh runtime and fresh simulated networks per test, with frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "platform/ads/TestAdNetworks.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

struct AdsFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void SetUp() override {
    engine::TestAdNetworks::Reset();
    engine::AudioMixer::Main().ResetToDefaults();
    engine::Log::ClearMemory();
  }
  void TearDown() override {
    engine::TestAdNetworks::Reset();
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};
