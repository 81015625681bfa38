/*
 * Dresses a quadruped rig with simple shapes sized as fractions of its proportions, so one set of
 * ratios serves every size. The rig is built first, and a shape is added only where its bone
 * exists. Pointers to the main parts are gathered on the way and handed out at the end if the
 * caller wants them.
 */
#include "scenes/models/BodyPlan.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "scenes/models/ModelParts.h"

namespace scenes::models {

using engine::QuadrupedRig;

CreatureModel BuildBodyPlan(Entity& root, const engine::QuadrupedProportions& p, const BodyPaint& paint,
                            BodyParts* out) {
  CreatureModel model;
  model.proportions = p;
  model.rig = QuadrupedRig::Build(root, p);
  const auto& rig = model.rig;
  BodyParts parts;
  const float L = p.bodyLength, h = p.bodyHeight, w = p.bodyWidth;
  const engine::StripePattern* stripes = paint.stripes.frequency > 0.0f ? &paint.stripes : nullptr;
  // The paint's own stripe axis is replaced for each part. The trunk is turned and the limb
  // segments run along their bones, so they use axis 1, while the unturned chest and haunch use 2.
  auto striped = [&](MeshRenderer& m, int axis) -> MeshRenderer& {
    if (stripes) {
      engine::StripePattern s = *stripes;
      s.axis = axis;
      m.SetStripes(s);
    }
    return m;
  };

  if (Entity* spine = rig[QuadrupedRig::Spine]) {
    // The trunk lies along +Z: a capsule turned from Y onto Z.
    parts.trunk = &striped(
        Part(*spine, paint.trunkShape, paint.coat, {w, L * 1.25f, h}, {0, 0, L * 0.5f}, {90, 0, 0}), 1);
    parts.chest = &striped(Part(*spine, PrimitiveShape::Sphere, paint.coat, {w * 1.04f, h * 1.0f, h * 1.05f},
                                {0, -h * 0.04f, L * 0.86f}),
                           2);
    parts.haunch = &striped(Part(*spine, PrimitiveShape::Sphere, paint.coat, {w * 1.0f, h * 0.94f, h * 0.95f},
                                 {0, 0.0f, L * 0.1f}),
                            2);
    if (paint.belly_) {
      // Tucked under the trunk: seen from below and low to the side, not as a band.
      Part(*spine, PrimitiveShape::Sphere, paint.belly, {w * 0.74f, h * 0.5f, L * 0.8f},
           {0, -h * 0.3f, L * 0.5f});
    }
  }
  if (Entity* neck = rig[QuadrupedRig::Neck]) {
    // A thickness of 0 means it is derived from the narrower side of the trunk: width 0.4 and
    // height 0.5 give 0.4 * 0.55 = 0.22.
    const float t = paint.neckThickness > 0.0f ? paint.neckThickness : std::min(w, h) * 0.55f;
    // The neck starts slightly behind its joint and runs 5% past its end, so no gap opens when the
    // neck or head turns.
    parts.neck = &striped(Segment(*neck, PrimitiveShape::Capsule, paint.coat, {0, -t * 0.3f, -t * 0.2f},
                                  QuadrupedRig::Extent(QuadrupedRig::Neck, p) * 1.05f, t, t * 1.1f),
                          1);
  }
  const float hl = p.headLength;
  const float hw = paint.head.x, hh = paint.head.y;
  if (Entity* head = rig[QuadrupedRig::Head]) {
    // The third paint value stretches the skull only; the muzzle, nose and eyes keep their places
    // along the head length.
    parts.skull = &Part(*head, PrimitiveShape::Sphere, paint.coat, {hw, hh, hl * 0.62f * paint.head.z},
                        {0, hh * 0.08f, hl * 0.22f});
    parts.muzzle = &Part(*head, paint.muzzleShape, paint.muzzle,
                         {hw * paint.muzzleShare, hh * 0.55f, hl * 0.6f}, {0, -hh * 0.12f, hl * 0.66f});
    Part(*head, PrimitiveShape::Box, paint.nose, {hw * paint.muzzleShare * 0.6f, hh * 0.18f, hl * 0.1f},
         {0, -hh * 0.0f, hl * 0.94f}, {12, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
      Part(*head, PrimitiveShape::Sphere, paint.eyes, Vec3(hw * 0.17f),
           {side * hw * 0.4f, hh * 0.22f, hl * 0.42f});
    }
  }
  if (Entity* jaw = rig[QuadrupedRig::Jaw]) {
    // The jaw hangs on its own bone, so it can open apart from the muzzle. It is narrower and
    // slightly darker, which keeps the two distinguishable.
    Part(*jaw, PrimitiveShape::Box, paint.muzzle * 0.92f,
         {hw * paint.muzzleShare * 0.85f, hh * 0.18f, hl * 0.62f}, {0, -hh * 0.04f, hl * 0.3f});
  }
  // The lower part is whatever the upper leaves, so both always add up to the leg length: 0.8 with
  // a share of 0.55 gives 0.44 and 0.36.
  const float upper = p.legLength * p.upperLegShare, lower = p.legLength - upper;
  const float lt = paint.legThickness;
  for (QuadrupedRig::Bone b :
       {QuadrupedRig::LegFL, QuadrupedRig::LegFR, QuadrupedRig::LegBL, QuadrupedRig::LegBR}) {
    Entity* leg = rig[b];
    if (!leg) continue;
    // Affects only the depth of the thigh, 1.55 against 1.2 times the leg thickness; the width is
    // the same on all four legs.
    const bool hind = b == QuadrupedRig::LegBL || b == QuadrupedRig::LegBR;
    // Hind thighs are deeper front to back; both start inside the trunk.
    striped(Segment(*leg, PrimitiveShape::Capsule, paint.coat, {0, h * 0.1f, 0}, {0, -upper, 0}, lt * 1.05f,
                    lt * (hind ? 1.55f : 1.2f)),
            1);
  }
  for (QuadrupedRig::Bone b : {QuadrupedRig::LowerLegFL, QuadrupedRig::LowerLegFR, QuadrupedRig::LowerLegBL,
                               QuadrupedRig::LowerLegBR}) {
    Entity* leg = rig[b];
    if (!leg) continue;
    // Stops at 92% of the lower leg, leaving the foot to cover the end.
    striped(Segment(*leg, PrimitiveShape::Capsule, paint.lowerLegs, {0, lt * 0.2f, 0}, {0, -lower * 0.92f, 0},
                    lt * 0.72f, lt * 0.78f),
            1);
    if (paint.hooves) {
      // The centre is raised by half the hoof's height, so its underside meets the end of the leg:
      // for a lower leg of 0.5 the height is 0.08 and the centre lies at -0.46.
      Part(*leg, PrimitiveShape::Cylinder, paint.feet, {lt * 0.72f, lower * 0.16f, lt * 0.8f},
           {0, -lower + lower * 0.08f, lt * 0.05f});
    } else {
      Part(*leg, PrimitiveShape::Sphere, paint.lowerLegs, {lt * 1.05f, lt * 0.6f, lt * 1.35f},
           {0, -lower + lt * 0.25f, lt * 0.25f});
    }
  }
  if (Entity* tail = rig[QuadrupedRig::Tail]) {
    // The tail takes its thickness from the legs and stays unstriped; the tip is thinner still,
    // 0.3 against 0.4.
    parts.tail = &Segment(*tail, PrimitiveShape::Capsule, paint.tail, {0, 0, 0},
                          QuadrupedRig::Extent(QuadrupedRig::Tail, p), lt * 0.4f, lt * 0.4f);
  }
  if (Entity* tip = rig[QuadrupedRig::TailTip]) {
    Segment(*tip, PrimitiveShape::Capsule, paint.tail, {0, 0, 0},
            QuadrupedRig::Extent(QuadrupedRig::TailTip, p), lt * 0.3f, lt * 0.3f);
  }
  // Replaces the caller's whole struct, so a part whose bone was absent comes back as null and
  // must be checked before use.
  if (out) *out = parts;
  return model;
}

}  // namespace scenes::models
