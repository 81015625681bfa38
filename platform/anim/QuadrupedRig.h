// QuadrupedRig: the bone convention of four-legged creatures, and a builder that makes
// the bone entities below a creature's root entity with given proportions, so model
// code can hang meshes on them and clips can move them.
//
// Hierarchy (root = the creature's entity, +Z forward, +Y up, origin on the ground):
//   Pelvis            above the hind legs, at hip height
//     Spine           the trunk, from the hips forward to the shoulders
//       Neck          at the shoulders, leaning up and forward
//         Head        at the top of the neck, looking along +Z
//           Jaw       under the muzzle, opens by pitching down
//       LegFL/LegFR   front upper legs, hanging from the shoulders
//         LowerLegFL/LowerLegFR   at the elbow
//       WingL/WingR   (optional) under a "Wings" child of Spine, at the shoulders
//     Tail            at the rump, pointing backwards
//       TailTip
//     LegBL/LegBR     hind upper legs
//       LowerLegBL/LowerLegBR     at the knee
// Each bone's rest rotation is identity; legs extend along -Y from their joint, the
// spine and head along +Z, the neck up and forward, the tail along -Z, wings along ±X.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Entity;

struct QuadrupedProportions {
  float bodyLength = 1.6f;     // hips to shoulders
  float bodyHeight = 0.45f;    // trunk thickness (for meshes)
  float bodyWidth = 0.45f;     // trunk width (for meshes)
  float legLength = 0.8f;      // hip joint to the ground, both segments
  float upperLegShare = 0.5f;  // fraction of the leg above the knee/elbow
  float legSpacing = 0.32f;    // left to right, between leg joints
  float neckLength = 0.45f;
  float neckPitch = 40.0f;  // rest lean of the neck from horizontal, degrees
  float headLength = 0.42f;
  float tailLength = 0.8f;
  float wingSpan = 3.0f;  // tip to tip (wings only)
  bool wings = false;
};

class QuadrupedRig {
 public:
  enum Bone : int {
    Pelvis,
    Spine,
    Neck,
    Head,
    Jaw,
    Tail,
    TailTip,
    LegFL,
    LowerLegFL,
    LegFR,
    LowerLegFR,
    LegBL,
    LowerLegBL,
    LegBR,
    LowerLegBR,
    WingL,
    WingR,
    kBoneCount
  };

  // Bone names in pose index order (matches Bone).
  static const std::vector<std::string>& BoneNames();
  // The body bones only (a wings machine takes WingBoneNames on its own entity).
  static const std::vector<std::string>& BodyBoneNames();
  static const std::vector<std::string>& WingBoneNames();  // {"WingL", "WingR"}, indices 0, 1
  static const char* Name(Bone bone);

  struct Built {
    std::array<Entity*, kBoneCount> bones{};  // null for bones not built (wings)
    Entity* wings = nullptr;                  // the "Wings" container, when built
    Entity* operator[](Bone b) const { return bones[static_cast<size_t>(b)]; }
  };
  // Creates the bone entities below `root`. Call while building a scene.
  static Built Build(Entity& root, const QuadrupedProportions& p);

  // Rest local position of a bone relative to its parent bone.
  static Vec3 RestPosition(Bone bone, const QuadrupedProportions& p);
  // The segment a mesh should fill, from the joint, in the bone's own axes.
  static Vec3 Extent(Bone bone, const QuadrupedProportions& p);
};

}  // namespace engine
