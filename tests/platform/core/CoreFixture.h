// A fresh runtime per test with one registered scene built by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

struct CoreFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }

  engine::Runtime& rt() { return engine::Runtime::Get(); }
  engine::Scene& Load(std::function<void(engine::Scene&)> build, int index = 0) {
    rt().scenes().Register(index, {"test" + std::to_string(index), nullptr,
                                   [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
    rt().scenes().LoadSceneImmediately(index);
    return *rt().scenes().activeScene();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().RunFrame(1.0 / 60.0);
  }
};

// Records every lifecycle call it receives, with its name, into a shared journal.
struct Recorder : engine::Component {
  explicit Recorder(std::vector<std::string>* journal, std::string id = "r")
      : log(journal), id(std::move(id)) {}
  std::vector<std::string>* log;
  std::string id;
  int updates = 0, fixed = 0;
  void Put(const char* what) { log->push_back(id + "." + what); }
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override { Put("Start"); }
  void FixedUpdate() override {
    if (fixed++ == 0) Put("FixedUpdate");
  }
  void Update() override {
    if (updates++ == 0) Put("Update");
  }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }
};
