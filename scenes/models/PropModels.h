// PropModels: the things of the world that are not creatures: the home cave, coins,
// doors and checkpoint markers. Each builds meshes under `root` (no colliders, tags or
// game components: the scene builders add those).
#pragma once

#include "platform/core/Math.h"

namespace engine {
class Entity;
}

namespace scenes::models {

// A rocky mound with a dark mouth facing the root's +Z, about `size` metres across.
void BuildCaveModel(engine::Entity& root, float size = 10.0f);

// A spinning gold coin standing on its edge, about 0.7 m across, floating a little.
void BuildCoinModel(engine::Entity& root);

// A wooden gate `width` x `height` metres, hinged at the root (it spans +X): rotate the
// root about Y to open it. Returns the leaf entity that swings.
engine::Entity& BuildDoorModel(engine::Entity& root, float width = 3.0f, float height = 2.5f);

// A glowing ring on the ground with a light beam and a floating, spinning marker.
void BuildCheckpointModel(engine::Entity& root, const engine::Vec3& color = {1.0f, 0.78f, 0.2f},
                          float radius = 2.0f);

}  // namespace scenes::models
