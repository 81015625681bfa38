/*
 * Turns a LionLook into body proportions and paint, has BuildBodyPlan make the bones and the
 * shared body, then hangs the lion's own pieces on those bones. The lioness and cub presets go
 * through the same builder, so they differ from the lion in data alone. Measures read from the
 * proportions already hold the look's scale, while literal sizes and offsets still have to be
 * multiplied by it.
 */
#include "scenes/models/LionModel.h"

#include "game/lion/WingsVisibility.h"
#include "platform/core/Entity.h"
#include "scenes/models/BodyPlan.h"
#include "scenes/models/ModelParts.h"

namespace scenes::models {

using engine::QuadrupedRig;

// Fields not set here keep the LionLook defaults. A maneSize of 0 drops the mane and also switches
// the tail tuft from the mane colour to a darkened coat.
LionLook LionessLook() {
  LionLook l;
  l.coat = {0.8f, 0.64f, 0.38f};
  l.maneSize = 0.0f;
  l.wingsBuilt = false;
  l.size = 0.9f;
  return l;
}

LionLook CubLook() {
  LionLook l;
  l.coat = {0.82f, 0.66f, 0.4f};
  l.maneSize = 0.0f;
  l.wingsBuilt = false;
  l.size = 0.5f;
  l.cubSpots = true;
  return l;
}

namespace {

// `span` arrives already scaled by the body size, so the sideways measures come from `half` alone,
// while thickness, depth and sweep need `s`. `side` is -1 or 1 and flips the x offset together
// with the y and z turns, which makes the two wings mirror images.
void BuildWing(Entity& bone, float side, float span, const LionLook& look, float s) {
  // Zero means unset, so pure black tips cannot be asked for.
  const Vec3 tips = glm::length(look.wingTips) > 0.0f ? look.wingTips : look.wings * 0.78f;
  const float half = span * 0.5f;
  // Three feather rows, each narrower and swept further back towards the tip.
  Part(bone, PrimitiveShape::Box, look.wings, {half * 0.45f, 0.05f * s, 0.62f * s},
       {side * half * 0.22f, 0, -0.05f * s}, {0, side * -4.0f, side * -3.0f});
  Part(bone, PrimitiveShape::Wedge, look.wings * 0.94f, {half * 0.42f, 0.05f * s, 0.56f * s},
       {side * half * 0.6f, 0.01f * s, -0.14f * s}, {0, side * -10.0f, side * -5.0f});
  Part(bone, PrimitiveShape::Wedge, tips, {half * 0.38f, 0.04f * s, 0.46f * s},
       {side * half * 0.93f, 0.02f * s, -0.26f * s}, {0, side * -18.0f, side * -6.0f});
}

}  // namespace

CreatureModel BuildLionModel(Entity& root, const LionLook& look) {
  const float s = look.size;
  engine::QuadrupedProportions p;
  p.bodyLength = 1.4f * s;
  p.bodyHeight = 0.6f * s;
  p.bodyWidth = 0.5f * s;
  p.legLength = 0.78f * s;
  p.legSpacing = 0.3f * s;
  p.neckLength = 0.42f * s;
  p.neckPitch = 38.0f;
  p.headLength = 0.44f * s;
  p.tailLength = 0.85f * s;
  p.wingSpan = 3.6f * s;
  p.wings = look.wingsBuilt;

  BodyPaint paint;
  paint.coat = look.coat;
  // With no belly colour the coat is mixed 45% towards cream: the default red of 0.79 becomes 0.79
  // * 0.55 + 0.95 * 0.45 = 0.862.
  paint.belly =
      glm::length(look.belly) > 0.0f ? look.belly : glm::mix(look.coat, Vec3(0.95f, 0.88f, 0.72f), 0.45f);
  paint.lowerLegs = look.coat * 0.96f;
  paint.feet = look.coat * 0.9f;
  paint.muzzle = glm::mix(look.coat, Vec3(0.96f, 0.9f, 0.78f), 0.3f);
  paint.nose = {0.3f, 0.17f, 0.13f};
  paint.eyes = look.eyes * 0.4f;
  paint.tail = look.coat;
  paint.legThickness = 0.2f * s;
  paint.neckThickness = 0.36f * s;
  paint.head = {0.4f * s, 0.36f * s, 1.05f};
  paint.muzzleShare = 0.6f;
  paint.hooves = false;
  paint.trunkShape = PrimitiveShape::Sphere;
  paint.muzzleShape = PrimitiveShape::Sphere;
  CreatureModel model = BuildBodyPlan(root, p, paint);
  const auto& rig = model.rig;

  Entity* head = rig[QuadrupedRig::Head];
  Entity* neck = rig[QuadrupedRig::Neck];
  if (head) {
    // Round ears, set back on the skull.
    for (float side : {-1.0f, 1.0f}) {
      Part(*head, PrimitiveShape::Sphere, look.coat * 0.85f, Vec3(0.11f, 0.11f, 0.06f) * s,
           Vec3(side * 0.13f, 0.15f, 0.1f) * s);
    }
  }
  if (look.maneSize > 0.0f) {
    // Only the sizes take maneSize. The offsets use `s`, so a larger mane swells around the same
    // centres.
    const float m = look.maneSize * s;
    // One shaggy mass framing the face, running down the neck to the chest.
    if (head) {
      Part(*head, PrimitiveShape::Rock, look.mane, Vec3(0.78f, 0.8f, 0.5f) * m,
           Vec3(0.0f, 0.03f, -0.02f) * s);
      Part(*head, PrimitiveShape::Rock, look.mane * 0.9f, Vec3(0.46f, 0.34f, 0.34f) * m,
           Vec3(0.0f, -0.22f, 0.0f) * s);
    }
    if (neck) {
      // The extent is worked out from scaled proportions; multiplying it by `s` as well would
      // apply the size twice.
      const Vec3 mid = QuadrupedRig::Extent(QuadrupedRig::Neck, p) * 0.5f;
      Part(*neck, PrimitiveShape::Rock, look.mane * 0.95f, Vec3(0.7f, 0.9f, 0.8f) * m,
           mid + Vec3(0, 0.02f, -0.1f) * s);
    }
    if (Entity* spine = rig[QuadrupedRig::Spine]) {
      Part(*spine, PrimitiveShape::Rock, look.mane * 0.85f, Vec3(0.5f, 0.5f, 0.5f) * m,
           Vec3(0.0f, -0.02f, p.bodyLength * 0.98f) + Vec3(0, 0, 0.04f) * s);
    }
  }
  if (Entity* tip = rig[QuadrupedRig::TailTip]) {
    const Vec3 end = QuadrupedRig::Extent(QuadrupedRig::TailTip, p);
    const Vec3 tuft = look.maneSize > 0.0f ? look.mane : look.coat * 0.55f;
    Part(*tip, PrimitiveShape::Rock, tuft, Vec3(0.14f, 0.14f, 0.2f) * s, end);
  }
  if (look.cubSpots) {
    if (Entity* spine = rig[QuadrupedRig::Spine]) {
      const Vec3 spot = look.coat * 0.78f;
      for (int i = 0; i < 4; ++i) {
        // Spots alternate left, right, left, right at 0.25, 0.43, 0.61 and 0.79 of the body
        // length. At 0.48 of the width from the middle, their centres lie just inside the flank.
        const float side = i % 2 ? 1.0f : -1.0f;
        Part(*spine, PrimitiveShape::Sphere, spot, Vec3(0.05f, 0.12f, 0.14f) * s,
             Vec3(side * p.bodyWidth * 0.48f, 0.02f * s,
                  p.bodyLength * (0.25f + 0.18f * static_cast<float>(i))));
      }
    }
  }
  if (rig.wings) {
    if (Entity* l = rig[QuadrupedRig::WingL]) BuildWing(*l, -1.0f, p.wingSpan, look, s);
    if (Entity* r = rig[QuadrupedRig::WingR]) BuildWing(*r, 1.0f, p.wingSpan, look, s);
    rig.wings->AddComponent<WingsVisibility>();
  }
  return model;
}

}  // namespace scenes::models
