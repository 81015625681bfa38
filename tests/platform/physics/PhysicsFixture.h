// A fresh runtime per test with an empty scene, helpers to build bodies, colliders and
// ground, and a component that writes every contact callback it gets into one list.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerVolume.h"

// Lines like "Water enter Lion/Player": receiver, callback, other entity's name/tag.
inline std::vector<std::string>& ContactLog() {
  static std::vector<std::string> log;
  return log;
}

struct ContactRecorder : engine::Component {
  void OnTriggerEnter(engine::Entity& other) override { Write("enter", other); }
  void OnTriggerExit(engine::Entity& other) override { Write("exit", other); }
  void OnCollisionEnter(engine::Entity& other) override { Write("hit", other); }
  void Write(const char* what, engine::Entity& other) {
    ContactLog().push_back(name() + " " + what + " " + other.name() + "/" + other.tag());
  }
};

struct PhysicsFixture : ::testing::Test {
  // A fresh engine for every test: made before SetUp, gone after TearDown.
  engine::EngineContext context;
  void TearDown() override {
    // The scenes go now, while the test's own members (which components may use) live.
    engine::Runtime::Reset();
  }
  void SetUp() override {
    engine::Log::ClearMemory();
    ContactLog().clear();
    auto& rt = engine::Runtime::Get();
    rt.scenes().Register(0, {"physics", nullptr, [](engine::Scene&, const std::shared_ptr<void>&) {}});
    rt.scenes().LoadSceneImmediately(0);
    scene = rt.scenes().activeScene();
  }

  engine::PhysicsWorld& world() { return scene->Service<engine::PhysicsWorld>(); }

  // Frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().RunFrame(0.02);
  }

  engine::Entity& Make(const std::string& name, const engine::Vec3& at, const std::string& tag = "Untagged",
                       engine::Entity* parent = nullptr) {
    engine::Entity& e = scene->CreateEntity(name, parent);
    e.SetTag(tag);
    if (parent) {
      e.transform().SetLocalPosition(at);
    } else {
      e.transform().SetPosition(at);
    }
    return e;
  }

  // A level plane (heights[i] = height) or a slope rising `rise` metres per metre
  // along +X, `cells` cells of one metre each way, starting at `origin`.
  static std::shared_ptr<engine::TerrainData> Ground(int cells, float height, float rise = 0.0f,
                                                     engine::Vec3 origin = engine::Vec3(-50, 0, -50)) {
    auto t = std::make_shared<engine::TerrainData>();
    t->samplesX = t->samplesZ = cells + 1;
    t->cellSize = 1.0f;
    t->origin = origin;
    t->heights.resize(static_cast<size_t>(t->samplesX * t->samplesZ));
    for (int z = 0; z < t->samplesZ; ++z) {
      for (int x = 0; x < t->samplesX; ++x) {
        t->heights[static_cast<size_t>(z * t->samplesX + x)] = height + rise * static_cast<float>(x);
      }
    }
    return t;
  }

  engine::Entity& MakeGround(std::shared_ptr<engine::TerrainData> terrain,
                             const std::string& tag = "Ground") {
    engine::Entity& g = Make("Terrain", engine::Vec3(0.0f), tag);
    g.AddComponent<engine::HeightfieldCollider>(std::move(terrain));
    return g;
  }

  engine::Scene* scene = nullptr;
};
