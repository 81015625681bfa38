// The real level scene, built from the shipped content. The world and its navigation
// mesh are prepared once for the whole test program (they are the same every time);
// each test builds the scene afresh on a new runtime, with a level and a mode.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frontend/MainMenu.h"
#include "game/hud/GameUIManager.h"
#include "game/level/GameManager.h"
#include "game/state/GameStatics.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScreen.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelSceneData.h"
#include "scenes/level/LevelWorlds.h"

struct LevelSceneFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  static constexpr double kFrame = 1.0 / 60.0;

  static std::shared_ptr<scenes::LevelSceneData>& Data() {
    static std::shared_ptr<scenes::LevelSceneData> data;
    return data;
  }
  static std::string DataDir() { return std::string(PROWL_SOURCE_DIR) + "/data"; }

  static void SetUpTestSuite() {
    scenes::SetLevelContentDir(DataDir());
    if (!Data()) {
      engine::LoadProgress progress;
      Data() = scenes::PrepareLevelScene(progress, DataDir() + "/lions.toml");
    }
  }

  void SetUp() override { Fresh(); }
  void TearDown() override {
    Fresh();
    engine::UiScreen::SetSize(1280, 720);
  }
  void Fresh() {
    // Also called within a test, to start over there.
    engine::Runtime::Reset();
    engine::Input::Reset();
    engine::PrefStore::OpenInMemory();
    engine::Log::ClearMemory();
    game::ResetGameStatics();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  engine::Scene& scene() { return *rt().scenes().activeScene(); }

  // Builds scene 2 for `level` in `mode` and runs `frames` frames.
  void Load(int level, int mode, int frames = 3) {
    MainMenu::levelNumber = level;
    engine::PrefStore::SetInt("ModeToPlay", mode);
    rt().scenes().Register(scenes::kLevelSceneIndex,
                           {"Level", nullptr, [](engine::Scene& s, const std::shared_ptr<void>&) {
                              scenes::BuildLevelScene(s, *Data());
                            }});
    // The menu, as far as leaving the level needs it.
    rt().scenes().Register(1, {"MainMenu", nullptr, [](engine::Scene&, const std::shared_ptr<void>&) {}});
    rt().scenes().LoadSceneImmediately(scenes::kLevelSceneIndex);
    Frames(frames);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame(static_cast<float>(kFrame));
      rt().RunFrame(kFrame);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  // Every entity of the level scene matching `path` (a name or a tail of names).
  std::vector<engine::Entity*> All(const std::string& path) {
    std::vector<engine::Entity*> out;
    scene().FindByPath(path, out);
    return out;
  }
  // The one entity at `path`; fails the test when there is none or several.
  engine::Entity* One(const std::string& path) {
    std::vector<engine::Entity*> found = All(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return found.size() == 1 ? found.front() : nullptr;
  }
  template <class T>
  T* Get(const std::string& path) {
    engine::Entity* e = One(path);
    return e ? e->GetComponent<T>() : nullptr;
  }
  // Clicks the button at `path` as a finger would; false when it does not answer.
  bool Click(const std::string& path) {
    auto* b = Get<engine::Button>(path);
    return b && b->Click();
  }

  static GameUIManager& Ui() { return *GameUIManager::Instance.Get(); }
  static GameManager& Gm() { return *GameManager::instance.Get(); }
};
