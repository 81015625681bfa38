/*
 * Builds the bone entities of a four-legged creature and gives the measurements that meshes need
 * to fit them. One enum value per bone indexes the name table, the parent table and the built
 * bones, so these must change together. Build walks the bones in enum order, finds each parent
 * among those already made and places the bone at its RestPosition; Extent separately tells how
 * far a bone reaches from its joint. Both work from the same proportions, so neighbouring segments
 * meet.
 */
#include "platform/anim/QuadrupedRig.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {

const char* const kNames[QuadrupedRig::kBoneCount] = {
    "Pelvis", "Spine",      "Neck",  "Head",       "Jaw",   "Tail",       "TailTip", "LegFL", "LowerLegFL",
    "LegFR",  "LowerLegFR", "LegBL", "LowerLegBL", "LegBR", "LowerLegBR", "WingL",   "WingR"};

// A parent must come earlier in the enum than its child, since Build looks it up among the
// entities made so far; kBoneCount means no parent bone.
constexpr QuadrupedRig::Bone kParents[QuadrupedRig::kBoneCount] = {
    QuadrupedRig::kBoneCount,  // Pelvis: the root entity
    QuadrupedRig::Pelvis,     QuadrupedRig::Spine, QuadrupedRig::Neck,   QuadrupedRig::Head,
    QuadrupedRig::Pelvis,     QuadrupedRig::Tail,  QuadrupedRig::Spine,  QuadrupedRig::LegFL,
    QuadrupedRig::Spine,      QuadrupedRig::LegFR, QuadrupedRig::Pelvis, QuadrupedRig::LegBL,
    QuadrupedRig::Pelvis,     QuadrupedRig::LegBR,
    QuadrupedRig::kBoneCount,  // wings hang from the "Wings" container
    QuadrupedRig::kBoneCount};

float Upper(const QuadrupedProportions& p) { return p.legLength * p.upperLegShare; }
float Lower(const QuadrupedProportions& p) { return p.legLength - Upper(p); }

}  // namespace

const std::vector<std::string>& QuadrupedRig::BoneNames() {
  static const std::vector<std::string> names(kNames, kNames + kBoneCount);
  return names;
}

const std::vector<std::string>& QuadrupedRig::BodyBoneNames() {
  // Takes the 15 names before WingL, which works only while the wings stay last in the enum.
  static const std::vector<std::string> names(kNames, kNames + WingL);
  return names;
}

const std::vector<std::string>& QuadrupedRig::WingBoneNames() {
  static const std::vector<std::string> names{kNames[WingL], kNames[WingR]};
  return names;
}

const char* QuadrupedRig::Name(Bone bone) { return bone >= 0 && bone < kBoneCount ? kNames[bone] : ""; }

Vec3 QuadrupedRig::RestPosition(Bone bone, const QuadrupedProportions& p) {
  const float half = p.legSpacing * 0.5f;
  const float pitch = p.neckPitch * math::kDeg2Rad;
  switch (bone) {
    case Pelvis:
      // Half the body length behind the root centres the trunk: with a length of 1.6 the hips sit
      // at z -0.8 and the front legs, 1.6 ahead of them, at 0.8.
      return {0.0f, p.legLength, -p.bodyLength * 0.5f};
    case Spine:
      return {0.0f, 0.0f, 0.0f};
    case Neck:
      return {0.0f, p.bodyHeight * 0.3f, p.bodyLength};
    case Head:
      // Same vector as the neck's Extent, so the head sits where the neck ends: at 40 degrees and
      // 0.45 long, about 0.29 up and 0.34 forward.
      return {0.0f, std::sin(pitch) * p.neckLength, std::cos(pitch) * p.neckLength};
    case Jaw:
      return {0.0f, -p.headLength * 0.18f, p.headLength * 0.25f};
    case Tail:
      return {0.0f, p.bodyHeight * 0.2f, -0.05f};
    case TailTip:
      return {0.0f, -p.tailLength * 0.2f, -p.tailLength * 0.5f};
    case LegFL:
      return {-half, 0.0f, p.bodyLength};
    case LegFR:
      return {half, 0.0f, p.bodyLength};
    case LegBL:
      return {-half, 0.0f, 0.0f};
    case LegBR:
      return {half, 0.0f, 0.0f};
    case LowerLegFL:
    case LowerLegFR:
    case LowerLegBL:
    case LowerLegBR:
      return {0.0f, -Upper(p), 0.0f};
    case WingL:
      return {-p.bodyWidth * 0.4f, 0.0f, 0.0f};
    case WingR:
      return {p.bodyWidth * 0.4f, 0.0f, 0.0f};
    case kBoneCount:
      break;
  }
  return Vec3(0.0f);
}

Vec3 QuadrupedRig::Extent(Bone bone, const QuadrupedProportions& p) {
  const float pitch = p.neckPitch * math::kDeg2Rad;
  switch (bone) {
    case Pelvis:
      return {0.0f, 0.0f, p.bodyLength * 0.25f};
    case Spine:
      return {0.0f, 0.0f, p.bodyLength};
    case Neck:
      return {0.0f, std::sin(pitch) * p.neckLength, std::cos(pitch) * p.neckLength};
    case Head:
      return {0.0f, 0.0f, p.headLength};
    case Jaw:
      return {0.0f, 0.0f, p.headLength * 0.7f};
    case Tail:
      return {0.0f, -p.tailLength * 0.2f, -p.tailLength * 0.5f};
    case TailTip:
      return {0.0f, -p.tailLength * 0.1f, -p.tailLength * 0.5f};
    case LegFL:
    case LegFR:
    case LegBL:
    case LegBR:
      return {0.0f, -Upper(p), 0.0f};
    case LowerLegFL:
    case LowerLegFR:
    case LowerLegBL:
    case LowerLegBR:
      return {0.0f, -Lower(p), 0.0f};
    case WingL:
      return {-p.wingSpan * 0.5f, 0.0f, 0.0f};
    case WingR:
      return {p.wingSpan * 0.5f, 0.0f, 0.0f};
    case kBoneCount:
      break;
  }
  return Vec3(0.0f);
}

QuadrupedRig::Built QuadrupedRig::Build(Entity& root, const QuadrupedProportions& p) {
  Built built;
  Scene& scene = root.scene();
  for (int i = 0; i < kBoneCount; ++i) {
    const Bone b = static_cast<Bone>(i);
    // Skipped wings leave their entries in bones null, and no container is made.
    if ((b == WingL || b == WingR) && !p.wings) continue;
    Entity* parent = &root;
    if (b == WingL || b == WingR) {
      // Made for WingL, then reused for WingR; Spine already exists because it comes earlier in
      // the enum.
      if (!built.wings) {
        built.wings = &scene.CreateEntity("Wings", built[Spine]);
        built.wings->transform().SetLocalPosition({0.0f, p.bodyHeight * 0.5f, p.bodyLength * 0.75f});
      }
      parent = built.wings;
    } else if (kParents[i] != kBoneCount) {
      parent = built[kParents[i]];
    }
    Entity& e = scene.CreateEntity(kNames[i], parent);
    e.transform().SetLocalPosition(RestPosition(b, p));
    built.bones[static_cast<size_t>(i)] = &e;
  }
  return built;
}

}  // namespace engine
