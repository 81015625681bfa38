// BodyPlan: the parts every four-legged creature shares — trunk with chest, haunch and
// a lighter belly, neck, head with muzzle, jaw and eyes, four two-part legs with hooves
// or paws, and a tail — sized from the rig's proportions and coloured from a BodyPaint.
// Species builders add what makes them recognisable (manes, horns, ears, stripes).
#pragma once

#include "platform/render/MeshRenderer.h"
#include "scenes/models/CreatureModel.h"

namespace scenes::models {

struct BodyPaint {
  engine::Vec3 coat{0.6f, 0.45f, 0.3f};
  engine::Vec3 belly{0.8f, 0.7f, 0.55f};
  engine::Vec3 lowerLegs{0.55f, 0.41f, 0.27f};
  engine::Vec3 feet{0.18f, 0.14f, 0.12f};
  engine::Vec3 muzzle{0.55f, 0.42f, 0.3f};
  engine::Vec3 nose{0.12f, 0.09f, 0.08f};
  engine::Vec3 eyes{0.06f, 0.05f, 0.04f};
  engine::Vec3 tail{0.5f, 0.38f, 0.26f};
  engine::StripePattern stripes;          // on trunk, neck and legs when frequency > 0
  float legThickness = 0.12f;             // upper leg, metres
  float neckThickness = 0.0f;             // 0 = from the trunk size
  engine::Vec3 head{0.26f, 0.24f, 1.0f};  // skull width, height, share of head length
  float muzzleShare = 0.6f;               // muzzle width as a share of the skull's
  bool hooves = true;                     // hooves (narrow, dark) or paws (round)
  engine::PrimitiveShape trunkShape = engine::PrimitiveShape::Sphere;
  engine::PrimitiveShape muzzleShape = engine::PrimitiveShape::Box;
  bool belly_ = true;
};

struct BodyParts {
  engine::MeshRenderer* trunk = nullptr;
  engine::MeshRenderer* chest = nullptr;
  engine::MeshRenderer* haunch = nullptr;
  engine::MeshRenderer* neck = nullptr;
  engine::MeshRenderer* skull = nullptr;
  engine::MeshRenderer* muzzle = nullptr;
  engine::MeshRenderer* tail = nullptr;
};

// Builds the rig below `root` and the shared parts on it.
CreatureModel BuildBodyPlan(engine::Entity& root, const engine::QuadrupedProportions& p,
                            const BodyPaint& paint, BodyParts* parts = nullptr);

}  // namespace scenes::models
