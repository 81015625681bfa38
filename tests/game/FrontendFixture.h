// A fresh runtime, preference store and front-end statics per test, with helpers to
// build a tiny scene and run frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frontend/AvatarsSel.h"
#include "game/frontend/MainMenu.h"
#include "game/hud/GameTutorial.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"

struct FrontendFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::PrefStore::OpenInMemory();
    engine::Log::ClearMemory();
    engine::Time::SetTimeScale(1.0f);
    MainMenu::instance.Reset();
    MainMenu::levelNumber = 0;
    MainMenu::selectedPlayer = 0;
    AvatarsSel::selectedAvatar = 0;
    GameTutorial::Instance.Reset();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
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
};
