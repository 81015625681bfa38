/*
 * Turns a species and a size into a rigged model. The species' look supplies the proportions and
 * paint, from which either the shared body or a bare rig is made, and its list of pieces is then
 * hung on the bones. The rig comes first because each piece looks up its bone in it. Lengths and
 * thicknesses grow with size, while angles and shares stay as they are.
 */
#include "scenes/models/AnimalModel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Entity.h"
#include "scenes/models/BodyPlan.h"
#include "scenes/models/ModelParts.h"
#include "scenes/models/SpeciesLooks.h"

namespace scenes::models {

using engine::QuadrupedProportions;
using engine::QuadrupedRig;

namespace {

// A pair of horns, each a chain of `segments` cones/cylinders curving by `bend`
// degrees per segment.
void Horns(Entity& head, const Vec3& color, const Vec3& base, float length, float thick,
           const Vec3& direction, float bend, int segments, float spread) {
  // Side flips only x, and the bend turns about the x axis, so the two horns stay exact mirror
  // images along their whole curve.
  for (float side : {-1.0f, 1.0f}) {
    Vec3 at(side * base.x, base.y, base.z);
    Vec3 dir = glm::normalize(Vec3(side * direction.x * spread, direction.y, direction.z));
    const float seg = length / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
      const bool last = i + 1 == segments;
      // Each segment is slightly thinner than the one before: with three segments the factors are
      // 1.0, 0.9 and 0.8. The last one is a cone, which gives the tip.
      const float t = thick * (1.0f - 0.3f * static_cast<float>(i) / static_cast<float>(segments));
      const Vec3 to = at + dir * seg;
      Segment(head, last ? PrimitiveShape::Cone : PrimitiveShape::Cylinder, color, at, to, t, t);
      at = to;
      // Curve backwards and outwards.
      dir = glm::normalize(engine::math::AngleAxis(-bend, Vec3(1, 0, 0)) * dir);
    }
  }
}

// The paint at size `s`: thicknesses and the skull scale with the body, stripes get
// denser as it shrinks.
BodyPaint Scaled(BodyPaint paint, float s) {
  paint.legThickness *= s;
  paint.neckThickness *= s;
  // The third value is a share of the head length, which is already scaled, so scaling it here
  // would count the size twice.
  paint.head = {paint.head.x * s, paint.head.y * s, paint.head.z};
  if (paint.stripes.frequency > 0.0f) paint.stripes.frequency /= s;
  return paint;
}

// Side is 1 for the piece as written and -1 for its mirror image. A piece whose bone is absent
// from the rig is skipped silently.
void Build(const CreatureModel& model, const SpeciesPiece& piece, float s, float side) {
  Entity* bone = model.rig[piece.bone];
  if (!bone) return;
  // Moves the piece along the bone by a share of its length: 0.5 puts it halfway. The shift is
  // added after mirroring, because it follows the bone and not the side.
  const Vec3 extent =
      piece.along != 0.0f ? QuadrupedRig::Extent(piece.bone, model.proportions) * piece.along : Vec3(0.0f);
  auto sided = [side](const Vec3& v) { return Vec3(side * v.x, v.y, v.z); };
  MeshRenderer* mesh = nullptr;
  switch (piece.kind) {
    case SpeciesPiece::Kind::Part: {
      // A mirror image across x keeps the turn about x and reverses those about y and z.
      const Vec3 turn = side < 0.0f ? Vec3(piece.turn.x, -piece.turn.y, -piece.turn.z) : piece.turn;
      mesh = &Part(*bone, piece.shape, piece.colour, piece.size * s, sided(piece.at * s) + extent, turn);
      break;
    }
    case SpeciesPiece::Kind::Segment:
      mesh = &Segment(*bone, piece.shape, piece.colour, sided(piece.from * s), sided(piece.to * s) + extent,
                      piece.thick.x * s, piece.thick.y * s);
      break;
    case SpeciesPiece::Kind::Horns:
      // Horns draws both sides itself and takes no side, so in a mirror group the pair would be
      // drawn twice. The mesh stays null, so stripes are not applied either.
      Horns(*bone, piece.colour, piece.at * s, piece.length * s, piece.thickness * s, piece.direction,
            piece.bend, piece.segments, piece.spread);
      break;
  }
  if (mesh && piece.stripes.frequency > 0.0f) {
    engine::StripePattern stripes = piece.stripes;
    stripes.frequency /= s;
    mesh->SetStripes(stripes);
  }
}

}  // namespace

// These names are also the keys of SpeciesFromName, so they must be lower case. A new species
// needs a case here or it gets an empty name.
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
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (int i = 0; i < static_cast<int>(Species::Count); ++i) {
    if (lower == SpeciesName(static_cast<Species>(i))) return static_cast<Species>(i);
  }
  return std::nullopt;
}

QuadrupedProportions SpeciesProportions(Species species, float size) {
  const SpeciesShape& sh = LookOf(species).shape;
  QuadrupedProportions p;
  p.bodyLength = sh.length * size;
  p.bodyHeight = sh.height * size;
  p.bodyWidth = sh.width * size;
  p.legLength = sh.leg * size;
  p.upperLegShare = sh.upperShare;
  // The legs stand at 0.7 of the trunk's width: a width of 0.5 at size 2 gives 0.7.
  p.legSpacing = sh.width * 0.7f * size;
  p.neckLength = sh.neck * size;
  p.neckPitch = sh.pitch;
  p.headLength = sh.head * size;
  p.tailLength = sh.tail * size;
  p.wings = false;
  return p;
}

CreatureModel BuildAnimalModel(Entity& root, Species species, float size) {
  const SpeciesLook& look = LookOf(species);
  const QuadrupedProportions p = SpeciesProportions(species, size);
  CreatureModel model;
  // Without a body plan only the rig is made, so the visible shape comes from the pieces alone.
  if (look.bodyPlan) {
    model = BuildBodyPlan(root, p, Scaled(look.paint, size));
  } else {
    model.proportions = p;
    model.rig = QuadrupedRig::Build(root, p);
  }
  // A mirror group is built whole on the left, then whole on the right.
  const std::vector<SpeciesPiece>& pieces = look.pieces;
  for (size_t i = 0; i < pieces.size();) {
    // Only neighbours with the same mirror name form a group. For the names "", "ear", "ear", "",
    // the second round takes pieces 1 and 2 and the next starts at 3.
    size_t end = i + 1;
    while (!pieces[i].mirror.empty() && end < pieces.size() && pieces[end].mirror == pieces[i].mirror) ++end;
    for (float side : {-1.0f, 1.0f}) {
      // A piece outside any group is built once, as written.
      if (pieces[i].mirror.empty() && side < 0.0f) continue;
      for (size_t k = i; k < end; ++k) Build(model, pieces[k], size, side);
    }
    i = end;
  }
  return model;
}

}  // namespace scenes::models
