// LionModel: the low-poly lion — tawny body, shaggy mane, tufted tail — coloured by a
// LionLook so each playable lion looks its own, with feathered wings that show only
// while it flies. Also the lioness (the mate: no mane) and the cub (small, spotted).
#pragma once

#include "platform/core/Math.h"
#include "scenes/models/CreatureModel.h"

namespace engine {
class Entity;
}

namespace scenes::models {

struct LionLook {
  engine::Vec3 coat{0.79f, 0.6f, 0.29f};
  engine::Vec3 mane{0.42f, 0.25f, 0.11f};
  engine::Vec3 wings{0.93f, 0.88f, 0.76f};
  engine::Vec3 wingTips{0.0f};  // 0 = a shade of the wings
  engine::Vec3 belly{0.0f};     // 0 = a paler coat
  engine::Vec3 eyes{0.55f, 0.36f, 0.08f};
  float size = 1.0f;       // scale of the whole body
  float maneSize = 1.0f;   // 0 = no mane (a lioness)
  bool wingsBuilt = true;  // the Wings bones and their feathers
  bool cubSpots = false;
};

LionLook LionessLook();
LionLook CubLook();

// Builds the rig and its meshes below `root`. Call while the scene is being built. The
// wings sit under the rig's "Wings" entity with a WingsVisibility that shows them only
// while the "fly" bool of that entity's state machine is on.
CreatureModel BuildLionModel(engine::Entity& root, const LionLook& look);

}  // namespace scenes::models
