// Collision layers: each collider sits on one or more layer bits and meets only
// colliders whose layer bits are in its mask (and whose mask holds its bits). The game
// names its own layers; the engine only defines the default and "everything".
#pragma once

#include <cstdint>

namespace engine::PhysicsLayers {

constexpr uint32_t kDefault = 1u << 0;
constexpr uint32_t kAll = 0xFFFFFFFFu;

}  // namespace engine::PhysicsLayers
