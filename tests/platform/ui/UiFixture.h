// A fresh runtime and a 1280x720 window per test; the test builds its interface in one
// scene with the UiBuilder. An EventSystem and a UiSystem exist for the whole test.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSystem.h"

struct UiFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void SetUp() override {
    engine::UiScreen::SetSize(1280, 720);
    events = std::make_unique<engine::EventSystem>();
    ui = std::make_unique<engine::UiSystem>();
  }
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
    events.reset();
    ui.reset();
    engine::UiScreen::SetSize(1280, 720);
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  engine::Scene& Load(std::function<void(engine::UiBuilder&)> build) {
    rt().scenes().Register(0, {"ui", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) {
                                 engine::UiBuilder b(s);
                                 build(b);
                               }});
    rt().scenes().LoadSceneImmediately(0);
    return *rt().scenes().activeScene();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(1.0 / 60.0);
  }

  // Press and release at the centre of a widget (window pixels), with one pointer.
  static engine::Vec2 Center(const engine::UiElement& e) { return e.ScreenRect().center(); }
  void Tap(engine::Vec2 p, int id = 0) {
    events->PointerDown(id, p.x, p.y);
    events->PointerUp(id, p.x, p.y);
  }

  // A system event as the app hands it over: translated, then given to the UI.
  bool Send(const SDL_Event& e) {
    engine::InputEvent out;
    return translator.Translate(e, out) && events->HandleEvent(out);
  }

  std::unique_ptr<engine::EventSystem> events;
  std::unique_ptr<engine::UiSystem> ui;
  engine::EventTranslator translator;
};

// Counts a button's three events.
struct ButtonCounts {
  int down = 0, up = 0, click = 0;
  void Watch(engine::Button& b) {
    b.onDown.AddListener([this] { ++down; });
    b.onUp.AddListener([this] { ++up; });
    b.onClick.AddListener([this] { ++click; });
  }
};
