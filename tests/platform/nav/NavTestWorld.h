// A small outdoor world for the navigation tests: 80 m of flat ground with a wall,
// a rock, a few trees and a lake, plus helpers to run a scene with agents on it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TerrainData.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/nav/NavigationService.h"

namespace navtest {

// Wall: x 39..41, z 30..50 (blocks the line z = 40 between x = 30 and x = 50).
// Rock: cylinder of radius 3 at (20, 60). Lake: x 55..70, z 10..25, under water.
inline engine::TerrainData MakeWorld() {
  engine::TerrainData t;
  t.samplesX = 81;
  t.samplesZ = 81;
  t.cellSize = 1.0f;
  t.origin = {0, 0, 0};
  t.heights.assign(81 * 81, 0.0f);
  for (int z = 10; z <= 25; ++z) {
    for (int x = 55; x <= 70; ++x) t.heights[static_cast<size_t>(z * 81 + x)] = -2.0f;
  }
  t.waterLevel = -0.5f;
  engine::Obstacle wall;
  wall.shape = engine::Obstacle::Shape::Box;
  wall.center = {40, 0, 40};
  wall.halfExtents = {1, 1.5f, 10};
  wall.kind = "rock";
  t.obstacles.push_back(wall);
  engine::Obstacle rock;
  rock.shape = engine::Obstacle::Shape::Cylinder;
  rock.center = {20, 0, 60};
  rock.halfExtents = {3, 2, 3};
  rock.kind = "rock";
  t.obstacles.push_back(rock);
  for (int i = 0; i < 4; ++i) {
    engine::Obstacle tree;
    tree.center = {10.0f + 5.0f * static_cast<float>(i), 0, 15};
    tree.halfExtents = {0.4f, 4, 0.4f};
    tree.kind = "tree";
    t.obstacles.push_back(tree);
  }
  return t;
}

inline std::shared_ptr<engine::NavMeshData> WorldMesh() {
  static std::shared_ptr<engine::NavMeshData> mesh = engine::NavMeshBuilder::Build(MakeWorld());
  return mesh;
}

// Loads a fresh scene built by `build` and returns it.
inline engine::Scene& LoadScene(std::function<void(engine::Scene&)> build) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Get();
  rt.scenes().Register(
      0, {"nav-test", nullptr, [build](engine::Scene& s, const std::shared_ptr<void>&) { build(s); }});
  rt.scenes().LoadSceneImmediately(0);
  return *rt.scenes().activeScene();
}

inline engine::NavigationAgent& MakeAgent(engine::Scene& s, const char* name, const engine::Vec3& at) {
  engine::Entity& e = s.CreateEntity(name);
  e.transform().SetPosition(at);
  return e.AddComponent<engine::NavigationAgent>();
}

inline void RunSeconds(double seconds) {
  auto& rt = engine::Runtime::Get();
  for (int i = 0; i < static_cast<int>(seconds * 50.0 + 0.5); ++i) rt.RunFrame(0.02);
}

}  // namespace navtest
