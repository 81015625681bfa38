// A fresh runtime per test with one scene built by a lambda, a component with one
// public field of each kind, and helpers for synthetic system events.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/sdl/EventTranslator.h"

namespace overlaytest {

struct Mover : engine::Component {
  int laps = 3;
  float speed = 1.5f;
  bool running = true;
  std::string label = "lead";
  engine::Vec3 heading{0.0f, 0.0f, 1.0f};
  engine::Ref<engine::Entity> target;
  void Fields(engine::FieldList& f) override {
    f.Add("laps", laps);
    f.Add("speed", speed);
    f.Add("running", running);
    f.Add("label", label);
    f.Add("heading", heading);
    f.Add("target", target);
  }
};

struct Quiet : engine::Component {};

// 40 m of flat ground with a 6 m square block in the middle (x, z 17..23).
inline const std::shared_ptr<engine::NavMeshData>& BlockMesh() {
  static std::shared_ptr<engine::NavMeshData> mesh = [] {
    engine::TerrainData t;
    t.samplesX = t.samplesZ = 41;
    t.cellSize = 1.0f;
    t.heights.assign(41 * 41, 0.0f);
    engine::Obstacle block;
    block.shape = engine::Obstacle::Shape::Box;
    block.center = {20, 0, 20};
    block.halfExtents = {3, 2, 3};
    t.obstacles.push_back(block);
    return engine::NavMeshBuilder::Build(t);
  }();
  return mesh;
}

// A system event as the app hands it over, in the engine's terms.
inline engine::InputEvent Translated(const SDL_Event& e) {
  static engine::EventTranslator translator;
  engine::InputEvent out;
  translator.Translate(e, out);
  return out;
}

inline engine::InputEvent Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = key;
  return Translated(e);
}

inline engine::InputEvent MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return Translated(e);
}

inline engine::InputEvent MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return Translated(e);
}

class OverlayFixture : public ::testing::Test {
 protected:
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }

  engine::Scene& Load(const std::function<void(engine::Scene&)>& build, const std::string& name = "test") {
    engine::Runtime::Reset();
    engine::Log::ClearMemory();
    auto& rt = engine::Runtime::Get();
    rt.SetDeterministic(true);
    rt.scenes().Register(
        0, {name, nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt.scenes().LoadSceneImmediately(0);
    return *rt.scenes().activeScene();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(1.0 / 60.0);
  }
};

}  // namespace overlaytest
