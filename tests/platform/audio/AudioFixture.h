// A fresh runtime, mixer and voice pool per test, with helpers to make clips and
// sources and to mix a stretch of output.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

struct AudioFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::AudioSystem::Get().StopAll();
    engine::AudioSystem::Get().SetFrameClock(false);
    engine::AudioMixer::Main().ResetToDefaults();
    engine::Log::ClearMemory();
  }

  engine::AudioSystem& audio() { return engine::AudioSystem::Get(); }
  engine::AudioMixer& mixer() { return engine::AudioMixer::Main(); }

  engine::Scene& Scene() {
    auto& rt = engine::Runtime::Get();
    if (!rt.scenes().activeScene()) {
      rt.scenes().Register(0, {"audio", nullptr, [](engine::Scene&, const std::shared_ptr<void>&) {}});
      rt.scenes().LoadSceneImmediately(0);
    }
    return *rt.scenes().activeScene();
  }

  // A clip whose sample i is `level` * (i + 1) / frames: a rising ramp, so where
  // playback is can be read off the output.
  static engine::AudioClipRef Ramp(size_t frames, float level = 0.5f) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = level * static_cast<float>(i + 1) / static_cast<float>(frames);
    return engine::AudioClip::Create("ramp", std::move(s));
  }
  static engine::AudioClipRef Constant(size_t frames, float level = 0.5f) {
    return engine::AudioClip::Create("constant", std::vector<float>(frames, level));
  }

  engine::AudioSource& Source(engine::AudioClipRef clip, const char* name = "Source") {
    auto& src = Scene().CreateEntity(name).AddComponent<engine::AudioSource>();
    src.SetClip(std::move(clip));
    return src;
  }

  std::vector<float> Mix(int frames) {
    std::vector<float> out;
    audio().MixForTest(frames, out);
    return out;
  }
  static float Peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
  }
};
