#include "scenes/world/SharedSavanna.h"

#include <memory>
#include <mutex>

namespace scenes {

namespace {

// Only the ground is held weakly: it is what is large. The rest is copied with it.
struct Kept {
  uint64_t seed = 0;
  float size = 0.0f;
  std::weak_ptr<engine::TerrainData> terrain;
  SavannaWorld rest;  // without its terrain
};

}  // namespace

SavannaWorld SharedSavanna(uint64_t seed, float size) {
  static std::mutex mutex;
  static Kept kept;
  std::lock_guard<std::mutex> lock(mutex);
  if (kept.seed == seed && kept.size == size) {
    if (std::shared_ptr<engine::TerrainData> terrain = kept.terrain.lock()) {
      SavannaWorld world = kept.rest;
      world.terrain = std::move(terrain);
      return world;
    }
  }
  SavannaWorld world = GenerateSavanna(seed, size);
  kept.seed = seed;
  kept.size = size;
  kept.terrain = world.terrain;
  kept.rest = world;
  kept.rest.terrain.reset();
  return world;
}

}  // namespace scenes
