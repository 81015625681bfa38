// CreatureModel: what a model builder hands back — the bone entities it made (for the
// animation machine) and the proportions it used (for the clips).
#pragma once

#include "platform/anim/QuadrupedRig.h"

namespace scenes::models {

struct CreatureModel {
  engine::QuadrupedRig::Built rig;
  engine::QuadrupedProportions proportions;
};

}  // namespace scenes::models
