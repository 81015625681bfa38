#include "scenes/models/AnimalModel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Entity.h"
#include "scenes/models/BodyPlan.h"
#include "scenes/models/ModelParts.h"

namespace models {

using engine::QuadrupedProportions;
using engine::QuadrupedRig;

namespace {

struct Shape {
  float length, height, width, leg, neck, pitch, head, tail, upperShare = 0.5f;
};

// Body length, trunk height and width, leg length, neck length and lean, head and tail
// length, metres at size 1.
Shape ShapeOf(Species s) {
  switch (s) {
    case Species::Deer:
      return {1.15f, 0.46f, 0.36f, 0.95f, 0.55f, 58, 0.38f, 0.16f};
    case Species::Zebra:
      return {1.45f, 0.6f, 0.46f, 0.88f, 0.58f, 48, 0.56f, 0.55f};
    case Species::Gazelle:
      return {0.95f, 0.36f, 0.28f, 0.78f, 0.45f, 56, 0.3f, 0.16f};
    case Species::Goat:
      return {0.85f, 0.42f, 0.36f, 0.52f, 0.3f, 48, 0.3f, 0.12f};
    case Species::Buffalo:
      return {1.75f, 0.8f, 0.72f, 0.8f, 0.28f, 12, 0.55f, 0.6f};
    case Species::Rabbit:
      return {0.32f, 0.24f, 0.22f, 0.16f, 0.08f, 60, 0.17f, 0.05f};
    case Species::Chicken:
      return {0.2f, 0.3f, 0.24f, 0.26f, 0.16f, 75, 0.1f, 0.12f};
    case Species::Hyena:
      return {1.05f, 0.5f, 0.36f, 0.72f, 0.36f, 28, 0.36f, 0.32f};
    case Species::Wolf:
      return {1.05f, 0.42f, 0.32f, 0.72f, 0.36f, 32, 0.42f, 0.55f};
    case Species::Bear:
      return {1.35f, 0.78f, 0.72f, 0.6f, 0.26f, 18, 0.42f, 0.1f};
    case Species::Rhino:
      return {1.9f, 0.9f, 0.82f, 0.66f, 0.26f, 8, 0.66f, 0.3f};
    case Species::Elephant:
      return {2.3f, 1.35f, 1.2f, 1.35f, 0.2f, 10, 0.8f, 0.6f};
    case Species::Count:
      break;
  }
  return {1, 0.5f, 0.4f, 0.8f, 0.4f, 40, 0.4f, 0.5f};
}

struct Built {
  CreatureModel model;
  const QuadrupedProportions& p() const { return model.proportions; }
  Entity* bone(QuadrupedRig::Bone b) const { return model.rig[b]; }
};

Built Make(Entity& root, Species species, float size, const BodyPaint& paint) {
  return {BuildBodyPlan(root, SpeciesProportions(species, size), paint)};
}

// Ears on the head: pointed (cones) or round (spheres), lean in degrees outwards.
void Ears(const Built& b, const Vec3& color, const Vec3& size, const Vec3& at, float lean, bool pointed) {
  Entity* head = b.bone(QuadrupedRig::Head);
  if (!head) return;
  for (float side : {-1.0f, 1.0f}) {
    Part(*head, pointed ? PrimitiveShape::Cone : PrimitiveShape::Sphere, color, size,
         {side * at.x, at.y, at.z}, {-10.0f, 0.0f, -side * lean});
  }
}

// A pair of horns, each a chain of `segments` cones/cylinders curving by `bend`
// degrees per segment.
void Horns(Entity& head, const Vec3& color, const Vec3& base, float length, float thick,
           const Vec3& direction, float bend, int segments, float spread) {
  for (float side : {-1.0f, 1.0f}) {
    Vec3 at(side * base.x, base.y, base.z);
    Vec3 dir = glm::normalize(Vec3(side * direction.x * spread, direction.y, direction.z));
    const float seg = length / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
      const bool last = i + 1 == segments;
      const float t = thick * (1.0f - 0.3f * static_cast<float>(i) / static_cast<float>(segments));
      const Vec3 to = at + dir * seg;
      Segment(head, last ? PrimitiveShape::Cone : PrimitiveShape::Cylinder, color, at, to, t, t);
      at = to;
      // Curve backwards and outwards.
      dir = glm::normalize(engine::math::AngleAxis(-bend, Vec3(1, 0, 0)) * dir);
    }
  }
}

Built Deer(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.6f, 0.38f, 0.2f};
  paint.belly = {0.9f, 0.84f, 0.72f};
  paint.lowerLegs = {0.55f, 0.36f, 0.2f};
  paint.muzzle = {0.42f, 0.27f, 0.15f};
  paint.tail = {0.95f, 0.92f, 0.86f};
  paint.legThickness = 0.085f * s;
  paint.head = {0.2f * s, 0.2f * s, 1.0f};
  Built b = Make(root, Species::Deer, s, paint);
  Ears(b, paint.coat, Vec3(0.09f, 0.16f, 0.04f) * s, Vec3(0.1f, 0.1f, 0.08f) * s, 50, true);
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    const Vec3 antler{0.78f, 0.7f, 0.56f};
    for (float side : {-1.0f, 1.0f}) {
      // Main beam up and back, with two tines forward.
      const Vec3 a(side * 0.05f * s, 0.12f * s, 0.1f * s);
      const Vec3 b1 = a + Vec3(side * 0.12f, 0.22f, -0.05f) * s;
      const Vec3 b2 = b1 + Vec3(side * 0.08f, 0.2f, -0.1f) * s;
      Segment(*head, PrimitiveShape::Cylinder, antler, a, b1, 0.03f * s, 0.03f * s);
      Segment(*head, PrimitiveShape::Cone, antler, b1, b2, 0.028f * s, 0.028f * s);
      Segment(*head, PrimitiveShape::Cone, antler, b1, b1 + Vec3(side * 0.02f, 0.12f, 0.1f) * s, 0.022f * s,
              0.022f * s);
      Segment(*head, PrimitiveShape::Cone, antler, b2 - Vec3(0, 0.06f, 0) * s,
              b2 + Vec3(side * 0.04f, 0.05f, 0.12f) * s, 0.02f * s, 0.02f * s);
    }
  }
  return b;
}

Built Zebra(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.93f, 0.92f, 0.88f};
  paint.belly = {0.95f, 0.94f, 0.9f};
  paint.lowerLegs = paint.coat;
  paint.muzzle = {0.12f, 0.11f, 0.11f};
  paint.tail = {0.9f, 0.89f, 0.85f};
  paint.stripes.color = {0.07f, 0.07f, 0.08f};
  paint.stripes.frequency = 7.0f / s;
  paint.stripes.width = 0.42f;
  paint.legThickness = 0.11f * s;
  paint.head = {0.22f * s, 0.24f * s, 1.0f};
  paint.muzzleShare = 0.75f;
  paint.belly_ = false;
  Built b = Make(root, Species::Zebra, s, paint);
  Ears(b, paint.coat, Vec3(0.08f, 0.16f, 0.05f) * s, Vec3(0.08f, 0.13f, 0.06f) * s, 15, true);
  if (Entity* neck = b.bone(QuadrupedRig::Neck)) {
    // The upright black-and-white mane.
    const Vec3 e = QuadrupedRig::Extent(QuadrupedRig::Neck, b.p());
    auto& mane = Segment(*neck, PrimitiveShape::Box, paint.coat, Vec3(0, 0.16f, -0.08f) * s,
                         e + Vec3(0, 0.12f, -0.02f) * s, 0.04f * s, 0.1f * s);
    engine::StripePattern st = paint.stripes;
    st.axis = 1;
    st.frequency = 12.0f / s;
    mane.SetStripes(st);
  }
  if (Entity* tip = b.bone(QuadrupedRig::TailTip)) {
    Part(*tip, PrimitiveShape::Cone, paint.stripes.color, Vec3(0.07f, 0.18f, 0.07f) * s,
         QuadrupedRig::Extent(QuadrupedRig::TailTip, b.p()), {180, 0, 0});
  }
  return b;
}

Built Gazelle(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.8f, 0.56f, 0.3f};
  paint.belly = {0.96f, 0.93f, 0.86f};
  paint.lowerLegs = {0.84f, 0.64f, 0.4f};
  paint.muzzle = {0.86f, 0.7f, 0.5f};
  paint.tail = {0.2f, 0.14f, 0.1f};
  paint.legThickness = 0.06f * s;
  paint.head = {0.16f * s, 0.16f * s, 1.0f};
  Built b = Make(root, Species::Gazelle, s, paint);
  Ears(b, paint.coat, Vec3(0.06f, 0.14f, 0.03f) * s, Vec3(0.07f, 0.08f, 0.07f) * s, 55, true);
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    Horns(*head, {0.2f, 0.17f, 0.14f}, Vec3(0.035f, 0.1f, 0.12f) * s, 0.34f * s, 0.03f * s,
          {0.15f, 1.0f, -0.35f}, 12.0f, 3, 1.0f);
  }
  return b;
}

Built Goat(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.88f, 0.85f, 0.8f};
  paint.belly = {0.93f, 0.9f, 0.86f};
  paint.lowerLegs = {0.6f, 0.55f, 0.5f};
  paint.muzzle = {0.8f, 0.76f, 0.7f};
  paint.tail = paint.coat;
  paint.legThickness = 0.08f * s;
  paint.head = {0.17f * s, 0.19f * s, 1.0f};
  Built b = Make(root, Species::Goat, s, paint);
  Ears(b, paint.coat * 0.95f, Vec3(0.05f, 0.14f, 0.03f) * s, Vec3(0.1f, 0.06f, 0.08f) * s, 100, true);
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    Horns(*head, {0.45f, 0.4f, 0.34f}, Vec3(0.04f, 0.12f, 0.1f) * s, 0.22f * s, 0.035f * s,
          {0.1f, 1.0f, -0.6f}, 35.0f, 3, 1.0f);
  }
  if (Entity* jaw = b.bone(QuadrupedRig::Jaw)) {
    Part(*jaw, PrimitiveShape::Cone, {0.7f, 0.66f, 0.6f}, Vec3(0.06f, 0.14f, 0.06f) * s,
         Vec3(0, -0.07f, 0.12f) * s, {180, 0, 0});  // the beard
  }
  return b;
}

Built Buffalo(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.2f, 0.17f, 0.15f};
  paint.belly = {0.24f, 0.2f, 0.18f};
  paint.lowerLegs = {0.17f, 0.15f, 0.13f};
  paint.muzzle = {0.25f, 0.22f, 0.2f};
  paint.tail = paint.coat;
  paint.legThickness = 0.17f * s;
  paint.head = {0.42f * s, 0.4f * s, 1.0f};
  paint.neckThickness = 0.6f * s;
  Built b = Make(root, Species::Buffalo, s, paint);
  Ears(b, paint.coat, Vec3(0.16f, 0.09f, 0.06f) * s, Vec3(0.26f, 0.02f, 0.12f) * s, 80, false);
  if (Entity* spine = b.bone(QuadrupedRig::Spine)) {
    Part(*spine, PrimitiveShape::Sphere, paint.coat, Vec3(0.6f, 0.6f, 0.7f) * s,
         Vec3(0, b.p().bodyHeight * 0.35f, b.p().bodyLength * 0.78f));  // the shoulder hump
  }
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    const Vec3 horn{0.58f, 0.54f, 0.48f};
    Part(*head, PrimitiveShape::Capsule, horn, Vec3(0.16f, 0.5f, 0.16f) * s, Vec3(0, 0.2f, 0.12f) * s,
         {0, 0, 90});
    for (float side : {-1.0f, 1.0f}) {
      // Out to the side, then up and in at the tips.
      const Vec3 a(side * 0.22f * s, 0.2f * s, 0.12f * s);
      const Vec3 b1 = a + Vec3(side * 0.22f, -0.08f, 0.0f) * s;
      const Vec3 b2 = b1 + Vec3(side * 0.08f, 0.22f, -0.04f) * s;
      Segment(*head, PrimitiveShape::Cylinder, horn, a, b1, 0.1f * s, 0.1f * s);
      Segment(*head, PrimitiveShape::Cone, horn, b1 - Vec3(side * 0.02f, 0.02f, 0) * s, b2, 0.085f * s,
              0.085f * s);
    }
  }
  return b;
}

Built Rabbit(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.62f, 0.54f, 0.46f};
  paint.belly = {0.9f, 0.86f, 0.8f};
  paint.lowerLegs = {0.66f, 0.58f, 0.5f};
  paint.muzzle = {0.8f, 0.74f, 0.68f};
  paint.nose = {0.75f, 0.45f, 0.45f};
  paint.tail = {0.97f, 0.96f, 0.94f};
  paint.legThickness = 0.07f * s;
  paint.head = {0.14f * s, 0.13f * s, 1.1f};
  paint.muzzleShare = 0.55f;
  paint.hooves = false;
  Built b = Make(root, Species::Rabbit, s, paint);
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    for (float side : {-1.0f, 1.0f}) {
      Part(*head, PrimitiveShape::Capsule, paint.coat, Vec3(0.05f, 0.2f, 0.025f) * s,
           Vec3(side * 0.035f, 0.15f, 0.0f) * s, {-15, 0, -side * 10});
    }
  }
  if (Entity* pelvis = b.bone(QuadrupedRig::Pelvis)) {
    Part(*pelvis, PrimitiveShape::Sphere, paint.tail, Vec3(0.08f) * s, Vec3(0, 0.04f, -0.08f) * s);
  }
  return b;
}

Built Chicken(Entity& root, float s) {
  // A two-legged bird on the four-legged rig: the front legs carry no meshes and the
  // body is a plump ball over the hind legs.
  const QuadrupedProportions p = SpeciesProportions(Species::Chicken, s);
  CreatureModel model;
  model.proportions = p;
  model.rig = QuadrupedRig::Build(root, p);
  Built b{model};
  const Vec3 feathers{0.93f, 0.9f, 0.84f}, comb{0.85f, 0.12f, 0.1f}, beak{0.95f, 0.7f, 0.2f};
  if (Entity* spine = b.bone(QuadrupedRig::Spine)) {
    Part(*spine, PrimitiveShape::Sphere, feathers, Vec3(0.26f, 0.26f, 0.34f) * s, Vec3(0, 0.02f, 0.08f) * s);
    for (float side : {-1.0f, 1.0f}) {
      Part(*spine, PrimitiveShape::Sphere, feathers * 0.92f, Vec3(0.06f, 0.16f, 0.24f) * s,
           Vec3(side * 0.13f * s, 0.03f * s, 0.06f * s), {-10, 0, 0});
    }
  }
  if (Entity* neck = b.bone(QuadrupedRig::Neck)) {
    Segment(*neck, PrimitiveShape::Capsule, feathers, Vec3(0.0f), QuadrupedRig::Extent(QuadrupedRig::Neck, p),
            0.11f * s, 0.11f * s);
  }
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    Part(*head, PrimitiveShape::Sphere, feathers, Vec3(0.11f, 0.12f, 0.13f) * s, Vec3(0, 0.02f, 0.02f) * s);
    Part(*head, PrimitiveShape::Cone, beak, Vec3(0.04f, 0.07f, 0.04f) * s, Vec3(0, 0.0f, 0.09f) * s,
         {90, 0, 0});
    Part(*head, PrimitiveShape::Box, comb, Vec3(0.02f, 0.06f, 0.09f) * s, Vec3(0, 0.09f, 0.02f) * s);
    Part(*head, PrimitiveShape::Sphere, comb, Vec3(0.03f, 0.05f, 0.03f) * s, Vec3(0, -0.06f, 0.06f) * s);
    for (float side : {-1.0f, 1.0f}) {
      Part(*head, PrimitiveShape::Sphere, Vec3(0.05f), Vec3(0.022f) * s,
           Vec3(side * 0.05f, 0.03f, 0.04f) * s);
    }
  }
  if (Entity* tail = b.bone(QuadrupedRig::Tail)) {
    for (int i = -1; i <= 1; ++i) {
      Part(*tail, PrimitiveShape::Wedge, feathers * (i == 0 ? 0.9f : 1.0f), Vec3(0.04f, 0.18f, 0.12f) * s,
           Vec3(static_cast<float>(i) * 0.035f, 0.1f, -0.02f) * s, {-25, static_cast<float>(i) * 20.0f, 0});
    }
  }
  for (QuadrupedRig::Bone leg : {QuadrupedRig::LegBL, QuadrupedRig::LegBR}) {
    if (Entity* e = b.bone(leg)) {
      Segment(*e, PrimitiveShape::Capsule, feathers, Vec3(0.0f, 0.04f, 0.0f) * s,
              Vec3(0, -p.legLength * 0.5f, 0), 0.08f * s, 0.09f * s);
    }
  }
  for (QuadrupedRig::Bone leg : {QuadrupedRig::LowerLegBL, QuadrupedRig::LowerLegBR}) {
    if (Entity* e = b.bone(leg)) {
      const float lower = p.legLength * (1.0f - p.upperLegShare);
      Segment(*e, PrimitiveShape::Cylinder, beak, Vec3(0.0f), Vec3(0, -lower, 0), 0.02f * s, 0.02f * s);
      Part(*e, PrimitiveShape::Pyramid, beak, Vec3(0.07f, 0.02f, 0.08f) * s,
           Vec3(0, -lower + 0.01f * s, 0.02f * s));
    }
  }
  return b;
}

Built Hyena(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.66f, 0.58f, 0.44f};
  paint.belly = {0.74f, 0.67f, 0.54f};
  paint.lowerLegs = {0.6f, 0.52f, 0.4f};
  paint.muzzle = {0.22f, 0.19f, 0.16f};
  paint.tail = {0.3f, 0.25f, 0.2f};
  paint.legThickness = 0.1f * s;
  paint.head = {0.24f * s, 0.22f * s, 1.0f};
  paint.hooves = false;
  paint.stripes.color = {0.42f, 0.36f, 0.27f};
  paint.stripes.frequency = 4.0f / s;
  paint.stripes.width = 0.3f;
  Built b = Make(root, Species::Hyena, s, paint);
  Ears(b, paint.coat * 0.8f, Vec3(0.1f, 0.11f, 0.04f) * s, Vec3(0.09f, 0.12f, 0.06f) * s, 20, false);
  if (Entity* spine = b.bone(QuadrupedRig::Spine)) {
    // The sloping back: a dark crest along the shoulders.
    const float L = b.p().bodyLength, h = b.p().bodyHeight;
    Part(*spine, PrimitiveShape::Box, {0.3f, 0.25f, 0.19f}, Vec3(0.06f, 0.1f, L * 0.55f),
         Vec3(0, h * 0.5f, L * 0.7f), {8, 0, 0});
  }
  return b;
}

Built Wolf(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.5f, 0.5f, 0.5f};
  paint.belly = {0.84f, 0.82f, 0.78f};
  paint.lowerLegs = {0.7f, 0.68f, 0.65f};
  paint.muzzle = {0.78f, 0.76f, 0.72f};
  paint.tail = {0.45f, 0.45f, 0.45f};
  paint.legThickness = 0.09f * s;
  paint.head = {0.24f * s, 0.22f * s, 0.9f};
  paint.muzzleShare = 0.5f;
  paint.hooves = false;
  Built b = Make(root, Species::Wolf, s, paint);
  Ears(b, paint.coat * 0.8f, Vec3(0.08f, 0.14f, 0.04f) * s, Vec3(0.08f, 0.14f, 0.04f) * s, 12, true);
  if (b.model.proportions.tailLength > 0.0f) {
    if (Entity* tail = b.bone(QuadrupedRig::Tail)) {
      Segment(*tail, PrimitiveShape::Capsule, paint.tail, Vec3(0.0f),
              QuadrupedRig::Extent(QuadrupedRig::Tail, b.p()), 0.13f * s, 0.13f * s);  // bushy
    }
    if (Entity* tip = b.bone(QuadrupedRig::TailTip)) {
      Segment(*tip, PrimitiveShape::Capsule, {0.3f, 0.3f, 0.3f}, Vec3(0.0f),
              QuadrupedRig::Extent(QuadrupedRig::TailTip, b.p()), 0.12f * s, 0.12f * s);
    }
  }
  if (Entity* neck = b.bone(QuadrupedRig::Neck)) {
    Part(*neck, PrimitiveShape::Rock, paint.coat * 1.1f, Vec3(0.36f, 0.4f, 0.34f) * s,
         QuadrupedRig::Extent(QuadrupedRig::Neck, b.p()) * 0.4f);  // the ruff
  }
  return b;
}

Built Bear(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.33f, 0.21f, 0.12f};
  paint.belly = {0.36f, 0.24f, 0.14f};
  paint.lowerLegs = {0.28f, 0.18f, 0.1f};
  paint.muzzle = {0.55f, 0.4f, 0.26f};
  paint.tail = paint.coat;
  paint.legThickness = 0.22f * s;
  paint.head = {0.36f * s, 0.32f * s, 0.9f};
  paint.neckThickness = 0.5f * s;
  paint.muzzleShare = 0.5f;
  paint.hooves = false;
  Built b = Make(root, Species::Bear, s, paint);
  Ears(b, paint.coat, Vec3(0.1f, 0.1f, 0.06f) * s, Vec3(0.14f, 0.15f, 0.05f) * s, 20, false);
  if (Entity* spine = b.bone(QuadrupedRig::Spine)) {
    Part(*spine, PrimitiveShape::Sphere, paint.coat, Vec3(0.66f, 0.6f, 0.7f) * s,
         Vec3(0, b.p().bodyHeight * 0.25f, b.p().bodyLength * 0.8f));  // the shoulder hump
  }
  return b;
}

Built Rhino(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.56f, 0.55f, 0.53f};
  paint.belly = {0.5f, 0.49f, 0.47f};
  paint.lowerLegs = {0.52f, 0.51f, 0.49f};
  paint.muzzle = {0.52f, 0.51f, 0.49f};
  paint.feet = {0.36f, 0.35f, 0.33f};
  paint.tail = paint.coat;
  paint.legThickness = 0.24f * s;
  paint.head = {0.4f * s, 0.38f * s, 1.0f};
  paint.neckThickness = 0.6f * s;
  paint.muzzleShare = 0.8f;
  Built b = Make(root, Species::Rhino, s, paint);
  Ears(b, paint.coat, Vec3(0.08f, 0.14f, 0.05f) * s, Vec3(0.12f, 0.2f, 0.0f) * s, 20, true);
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    const Vec3 horn{0.78f, 0.74f, 0.66f};
    Part(*head, PrimitiveShape::Cone, horn, Vec3(0.13f, 0.36f, 0.13f) * s, Vec3(0, 0.12f, 0.58f) * s,
         {-20, 0, 0});
    Part(*head, PrimitiveShape::Cone, horn, Vec3(0.09f, 0.18f, 0.09f) * s, Vec3(0, 0.14f, 0.36f) * s,
         {-10, 0, 0});
  }
  if (Entity* spine = b.bone(QuadrupedRig::Spine)) {
    // Skin folds: darker bands at shoulder and hip.
    Part(*spine, PrimitiveShape::Capsule, paint.coat * 0.9f, Vec3(0.86f, 0.22f, 0.94f) * s,
         Vec3(0, 0.02f, b.p().bodyLength * 0.72f), {90, 0, 0});
  }
  return b;
}

Built Elephant(Entity& root, float s) {
  BodyPaint paint;
  paint.coat = {0.5f, 0.49f, 0.48f};
  paint.belly = {0.46f, 0.45f, 0.44f};
  paint.lowerLegs = {0.5f, 0.49f, 0.48f};
  paint.muzzle = paint.coat;
  paint.feet = {0.62f, 0.6f, 0.57f};
  paint.tail = paint.coat;
  paint.legThickness = 0.46f * s;
  paint.head = {0.72f * s, 0.76f * s, 1.1f};
  paint.neckThickness = 0.8f * s;
  paint.muzzleShare = 0.5f;
  Built b = Make(root, Species::Elephant, s, paint);
  if (Entity* head = b.bone(QuadrupedRig::Head)) {
    for (float side : {-1.0f, 1.0f}) {
      Part(*head, PrimitiveShape::Sphere, paint.coat * 0.9f, Vec3(0.12f, 1.0f, 0.85f) * s,
           Vec3(side * 0.42f, 0.02f, -0.05f) * s, {0, side * 30.0f, 0});  // the ears
      Segment(*head, PrimitiveShape::Cone, {0.95f, 0.92f, 0.84f}, Vec3(side * 0.14f, -0.25f, 0.45f) * s,
              Vec3(side * 0.2f, -0.45f, 0.95f) * s, 0.09f * s, 0.09f * s);  // tusks
    }
    // The trunk hangs from the face in three tapering pieces.
    const Vec3 a = Vec3(0, -0.05f, 0.7f) * s, b1 = Vec3(0, -0.55f, 0.85f) * s, b2 = Vec3(0, -1.0f, 0.88f) * s,
               b3 = Vec3(0, -1.3f, 1.0f) * s;
    Segment(*head, PrimitiveShape::Cylinder, paint.coat, a, b1, 0.26f * s, 0.26f * s);
    Segment(*head, PrimitiveShape::Cylinder, paint.coat, b1, b2, 0.2f * s, 0.2f * s);
    Segment(*head, PrimitiveShape::Cylinder, paint.coat, b2, b3, 0.15f * s, 0.15f * s);
  }
  return b;
}

}  // namespace

const char* SpeciesName(Species species) {
  switch (species) {
    case Species::Deer:
      return "deer";
    case Species::Zebra:
      return "zebra";
    case Species::Gazelle:
      return "gazelle";
    case Species::Goat:
      return "goat";
    case Species::Buffalo:
      return "buffalo";
    case Species::Rabbit:
      return "rabbit";
    case Species::Chicken:
      return "chicken";
    case Species::Hyena:
      return "hyena";
    case Species::Wolf:
      return "wolf";
    case Species::Bear:
      return "bear";
    case Species::Rhino:
      return "rhino";
    case Species::Elephant:
      return "elephant";
    case Species::Count:
      break;
  }
  return "";
}

std::optional<Species> SpeciesFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (int i = 0; i < static_cast<int>(Species::Count); ++i) {
    if (lower == SpeciesName(static_cast<Species>(i))) return static_cast<Species>(i);
  }
  return std::nullopt;
}

QuadrupedProportions SpeciesProportions(Species species, float size) {
  const Shape sh = ShapeOf(species);
  QuadrupedProportions p;
  p.bodyLength = sh.length * size;
  p.bodyHeight = sh.height * size;
  p.bodyWidth = sh.width * size;
  p.legLength = sh.leg * size;
  p.upperLegShare = sh.upperShare;
  p.legSpacing = sh.width * 0.7f * size;
  p.neckLength = sh.neck * size;
  p.neckPitch = sh.pitch;
  p.headLength = sh.head * size;
  p.tailLength = sh.tail * size;
  p.wings = false;
  return p;
}

CreatureModel BuildAnimalModel(Entity& root, Species species, float size) {
  switch (species) {
    case Species::Deer:
      return Deer(root, size).model;
    case Species::Zebra:
      return Zebra(root, size).model;
    case Species::Gazelle:
      return Gazelle(root, size).model;
    case Species::Goat:
      return Goat(root, size).model;
    case Species::Buffalo:
      return Buffalo(root, size).model;
    case Species::Rabbit:
      return Rabbit(root, size).model;
    case Species::Chicken:
      return Chicken(root, size).model;
    case Species::Hyena:
      return Hyena(root, size).model;
    case Species::Wolf:
      return Wolf(root, size).model;
    case Species::Bear:
      return Bear(root, size).model;
    case Species::Rhino:
      return Rhino(root, size).model;
    case Species::Elephant:
      return Elephant(root, size).model;
    case Species::Count:
      break;
  }
  return Deer(root, size).model;
}

}  // namespace models
