// SpeciesLook: how one species is built, as data/species.toml describes it — body
// proportions, the paint of the shared body plan, and the pieces that make it
// recognisable (ears, horns, antlers, humps, trunks), all in metres at size 1.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/QuadrupedRig.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/BodyPlan.h"

namespace scenes::models {

// Body length, trunk height and width, leg length, neck length and lean (degrees),
// head and tail length.
struct SpeciesShape {
  float length = 1, height = 0.5f, width = 0.4f, leg = 0.8f, neck = 0.4f, pitch = 40, head = 0.4f,
        tail = 0.5f;
  float upperShare = 0.5f;  // share of the leg above the knee
};

// One piece hung on a bone. A part sits at a point; a segment stretches between two
// points; horns are a curving chain of segments, one on each side of the head.
struct SpeciesPiece {
  enum class Kind { Part, Segment, Horns };
  Kind kind = Kind::Part;
  engine::QuadrupedRig::Bone bone = engine::QuadrupedRig::Spine;
  engine::PrimitiveShape shape = engine::PrimitiveShape::Sphere;
  engine::Vec3 colour{0.5f};
  engine::Vec3 size{0.1f};          // part
  engine::Vec3 at{0.0f};            // part: its centre; horns: the right horn's root
  engine::Vec3 turn{0.0f};          // part: Euler degrees
  engine::Vec3 from{0.0f};          // segment
  engine::Vec3 to{0.0f};            // segment
  engine::Vec2 thick{0.05f};        // segment: across x and z
  float along = 0.0f;               // the bone's own extent times this is added to `at` / `to`
  float length = 0.3f;              // horns
  float thickness = 0.03f;          // horns
  engine::Vec3 direction{0, 1, 0};  // horns
  float bend = 10.0f;               // horns: degrees per segment
  int segments = 3;                 // horns
  float spread = 1.0f;              // horns
  engine::StripePattern stripes;    // drawn when its frequency is above 0
  // Pieces of one mirror group are built for the left side, then all again for the
  // right side (x negated, the turn's y and z negated); empty: built once as written.
  std::string mirror;
};

struct SpeciesLook {
  SpeciesShape shape;
  bool bodyPlan = true;  // false: the bare rig, every mesh a piece (the chicken)
  BodyPaint paint;       // at size 1
  std::vector<SpeciesPiece> pieces;
};

}  // namespace scenes::models
