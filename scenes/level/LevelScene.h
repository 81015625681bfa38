// LevelScene: build index 2, the one scene every numbered level and free roam share.
// Its background preparation generates the savanna and its navigation mesh; its build
// step lays out the world, every lion and every level world (all inactive), the
// cameras, the heads-up display and the managers that start the chosen level.
#pragma once

#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {

struct LevelSceneData;

constexpr int kLevelSceneIndex = 2;

// Registers scene 2; `dataDir` is the content folder holding lions.toml.
// `cacheDir` keeps the baked navigation mesh (empty: built at every load).
void RegisterLevelScene(engine::SceneManager& manager, const std::string& dataDir,
                        const std::string& cacheDir = std::string());

// Creates the scene's entities from prepared data (main thread).
void BuildLevelScene(engine::Scene& scene, const LevelSceneData& data);

}  // namespace scenes
