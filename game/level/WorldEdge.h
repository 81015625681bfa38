// WorldEdge: the savanna has an end. Invisible walls stand on the square `edge` metres
// from the centre (built beside this component); while the lion comes within
// `noticeDistance` of one, `notice` tells the player softly that the way ends there.
// Anything that still gets through the ground or past the walls is put back: the lion
// each fixed step, the animals and companions in `bodies` a few per step.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
struct TerrainData;
}

class WorldEdge : public engine::Component {
 public:
  std::shared_ptr<const engine::TerrainData> terrain;
  float edge = 188.0f;           // half the side of the square the walls stand on
  float noticeDistance = 14.0f;  // the notice shows this close to a wall
  float fallDepth = 2.0f;        // this far under the ground counts as fallen through
  engine::Ref<engine::Entity> notice;
  std::vector<engine::Ref<engine::Entity>> bodies;

  // Puts `e` back on the ground inside the edge when it has fallen through the ground
  // or left the square; true when it was moved.
  bool KeepInside(engine::Entity& e) const;
  // How far `p` is from the nearest wall (negative outside).
  float DistanceToEdge(const engine::Vec3& p) const;

  void FixedUpdate() override;
  void Update() override;

 private:
  size_t next_ = 0;
};
