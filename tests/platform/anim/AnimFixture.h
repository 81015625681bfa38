// A fresh runtime per test, with a scene built by the test and helpers for simple
// clips and machines.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationStateMachine.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

struct AnimFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  void SetUp() override { engine::Log::ClearMemory(); }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  engine::Scene& Load(std::function<void(engine::Scene&)> build) {
    rt().scenes().Register(
        0, {"anim", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt().scenes().LoadSceneImmediately(0);
    return *rt().scenes().activeScene();
  }
  // A machine on a new entity called `name`, built by `setup` with the scene.
  engine::AnimationStateMachine& Machine(const std::string& name,
                                         std::function<void(engine::AnimationStateMachine&)> setup) {
    engine::AnimationStateMachine* out = nullptr;
    Load([&](engine::Scene& s) {
      auto& m = s.CreateEntity(name).AddComponent<engine::AnimationStateMachine>();
      setup(m);
      out = &m;
    });
    return *out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length, bool loop,
                                                     engine::Vec3 velocity = engine::Vec3(0.0f)) {
    return engine::AnimationClip::Make(name, length, loop, nullptr, velocity);
  }
};
